#pragma once

#include "tests/phrase/PackageFixture.h"
#include "tests/phrase/PanelImages.h"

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
    static void pump (int ms = 30) { RealWindow::pump (ms); }

    ltPhrase::sqliteManager store;
    std::unique_ptr<config::Languge> language;
    config::PhraseFilterContext filter;
    juce::File libraryFile;
};
