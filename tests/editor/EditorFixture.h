#pragma once

#include "core/PluginProcessor.h"
#include "editor/PluginEditor.h"
#include "tests/core/DataFolderFixture.h"

#include <memory>

/**
    A processor in a throw-away data folder and one editor built on it, as the host builds
    them; the editor is deleted before the processor, as a host does.
*/
class EditorFixture : public DataFolderFixture
{
protected:
    void SetUp() override
    {
        DataFolderFixture::SetUp();
        processor = std::make_unique<PalvestrumAudioProcessor>();
        openEditor();
    }

    void TearDown() override
    {
        editor.reset();
        processor.reset();
        DataFolderFixture::TearDown();
    }

    void openEditor()
    {
        editor.reset();
        editor.reset (dynamic_cast<PalvestrumAudioProcessorEditor*> (processor->createEditor()));
        ASSERT_NE (editor, nullptr);
    }

    /** The editor's interface text of an id. */
    juce::String text (const char* textId) const { return juce::String::fromUTF8 (editor->GetLanguage (textId)); }

    std::unique_ptr<PalvestrumAudioProcessor> processor;
    std::unique_ptr<PalvestrumAudioProcessorEditor> editor;
};
