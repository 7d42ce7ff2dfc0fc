#pragma once

#include "tests/RealWindow.h"
#include "tests/core/DataFolderFixture.h"

#include "core/Languge.h"
#include "core/PluginProcessor.h"

#include "BinaryData.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** Helpers for the dialog tests: rendering, screenshots, the message loop and an editor
    that speaks English. */
namespace DialogTestSupport
{
inline juce::Image render (juce::Component& component)
{
    juce::Image image (juce::Image::ARGB, juce::jmax (component.getWidth(), 1), juce::jmax (component.getHeight(), 1), true);
    juce::Graphics g (image);
    component.paintEntireComponent (g, false);
    return image;
}

/** Writes `image` as a PNG into the temporary folder, to be looked at. */
inline juce::File saveScreenshot (const juce::Image& image, const juce::String& name)
{
    const auto file = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("korvanta_" + name + ".png");
    RealWindow::savePng (image, file.getFullPathName().toRawUTF8());
    return file;
}

/** Runs the message loop until `done` holds or about three seconds have passed. */
template <typename Predicate>
inline bool pumpUntil (Predicate done)
{
    for (int i = 0; i < 300 && ! done(); ++i)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);

    return done();
}

/** Runs the posted calls that are waiting now. */
inline void pumpBriefly()
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (30);
}

/** Stands in for the editor where a panel needs no processor: a component that is also the
    language service. */
struct LanguageComponent final : juce::Component, config::Languge
{
};

/** An editor that is also the language service, as the plug-in's editor is. */
struct LanguageEditor final : public juce::AudioProcessorEditor,
                              public config::Languge
{
    explicit LanguageEditor (juce::AudioProcessor& owner) : juce::AudioProcessorEditor (owner) {}
};

/** A throw-away data folder whose configuration selects the shipped English texts, a
    processor and an English-speaking editor on it. */
class EnglishEditorFixture : public DataFolderFixture
{
protected:
    void SetUp() override
    {
        DataFolderFixture::SetUp();
        writeText (configFile(), "<Korvanta><Config Version=\"13\"/><language>English</language></Korvanta>");
        writeText (languageFolder().getChildFile ("English.xml"),
                   juce::String::fromUTF8 (BinaryData::English_xml, BinaryData::English_xmlSize));
        processor = std::make_unique<PalvestrumAudioProcessor>();
        editor = std::make_unique<LanguageEditor> (*processor);
    }

    void TearDown() override
    {
        editor.reset();
        processor.reset();
        DataFolderFixture::TearDown();
    }

    std::unique_ptr<PalvestrumAudioProcessor> processor;
    std::unique_ptr<LanguageEditor> editor;
};
} // namespace DialogTestSupport
