#pragma once

#include "tests/phrase/PackageFixture.h"

#include "core/Languge.h"
#include "core/PhraseFilterContext.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/**
    A throw-away data folder with a new package "library" (the 23 standard tags) open in
    `store`, a language service reading that folder (the built-in texts) and a fresh
    filter, for the phrase window's bars and dialogs.
*/
class PhraseLibraryFixture : public PackageFixture
{
protected:
    void SetUp() override
    {
        PackageFixture::SetUp();
        language = std::make_unique<config::Languge>();
        libraryFile = createPackage (store, "library");
    }

    void TearDown() override
    {
        // Posted marking calls and retired buttons must not outlive the test.
        pump();
        language.reset();
        PackageFixture::TearDown();
    }

    juce::String text (const char* id) const { return juce::String::fromUTF8 (language->GetLanguage (id)); }

    /** Lets posted calls and asynchronous notifications run. */
    static void pump (int ms = 30) { juce::MessageManager::getInstance()->runDispatchLoopUntil (ms); }

    /** Renders `component` at its size over black, as the dark phrase window shows it (and
        into a PNG for a person to look at when KORVANTA_SCREENSHOT_DIR is set). */
    static juce::Image render (juce::Component& component, const juce::String& name)
    {
        juce::Image image (juce::Image::ARGB, juce::jmax (1, component.getWidth()), juce::jmax (1, component.getHeight()), true);
        {
            juce::Graphics g (image);
            g.fillAll (juce::Colours::black);
            component.paintEntireComponent (g, true);
        }

        if (const auto* dir = std::getenv ("KORVANTA_SCREENSHOT_DIR"))
        {
            const auto file = juce::File (dir).getChildFile (name + ".png");
            file.deleteFile();
            juce::FileOutputStream out (file);

            if (out.openedOk())
                juce::PNGImageFormat().writeImageToStream (image, out);
        }

        return image;
    }

    /** Number of pixels of `image` inside `area` that are close to `colour`. */
    static int countPixels (const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour)
    {
        int count = 0;
        area = area.getIntersection (image.getBounds());

        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
            {
                const auto p = image.getPixelAt (x, y);

                if (std::abs (p.getRed() - colour.getRed()) < 40 && std::abs (p.getGreen() - colour.getGreen()) < 40
                    && std::abs (p.getBlue() - colour.getBlue()) < 40)
                    ++count;
            }

        return count;
    }

    ltPhrase::sqliteManager store;
    std::unique_ptr<config::Languge> language;
    config::PhraseFilterContext filter;
    juce::File libraryFile;
};
