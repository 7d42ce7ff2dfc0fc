#pragma once

#include "editor/PluginEditor.h"
#include "tests/core/ProcessorFixture.h"

#include <memory>

/**
    A processor in a throw-away data folder and one editor built on it, as the host builds
    them; the editor is deleted before the processor, as a host does.
*/
class EditorFixture : public ProcessorFixture
{
protected:
    void SetUp() override
    {
        ProcessorFixture::SetUp();
        openEditor();
    }

    void TearDown() override
    {
        editor.reset();
        ProcessorFixture::TearDown();
    }

    void openEditor()
    {
        editor.reset();
        editor.reset (dynamic_cast<PalvestrumAudioProcessorEditor*> (processor->createEditor()));
        ASSERT_NE (editor, nullptr);
    }

    /** The editor's interface text of an id. */
    juce::String text (const char* textId) const { return juce::String::fromUTF8 (editor->GetLanguage (textId)); }

    std::unique_ptr<PalvestrumAudioProcessorEditor> editor;
};
