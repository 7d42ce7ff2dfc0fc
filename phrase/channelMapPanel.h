#pragma once

#include "core/Languge3.h"
#include "dialogs/canDragComment.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace ltPhrase
{
/**
    The dialog that maps each of the sixteen articulations to a MIDI channel: one labelled
    channel box per articulation, filled from the "phraseChannelMap" of "Config.xml" when
    the dialog is built.

    The owner binds the frame's `onClose` to saveToConfig(). Only a choice the user makes
    marks the dialog changed: closing an untouched dialog leaves "Config.xml" alone, and
    after one change every close writes it again. The file is replaced only after the new
    content has been written completely (`writeConfig`), so a failed write keeps the old
    file and shows text 70 through `onShowMessage`.

    Message thread only.
*/
class channelMapPanel final : public config::canDragComment,
                              public config::Languge3
{
public:
    /** `editor` is seen as the language service (null when it is not one: every box then
        shows channel 1 and nothing is ever saved). */
    explicit channelMapPanel (juce::Component* editor);
    ~channelMapPanel() override;

    /**
        Writes the boxes into "Config.xml" when the user changed one: reloads the file,
        stores each box's channel in its articulation's element (a box without a choice as
        channel 1) and replaces the file. Nothing when nothing was changed, when the file
        is missing or does not parse. Returns false only when a write failed.
    */
    bool saveToConfig();

    /** How "Config.xml" is written: true when the target now holds the document. Tests
        replace it to make a write fail. */
    std::function<bool (const juce::File& target, const juce::XmlElement& document)> writeConfig;

    /** Shows a failure to the user (no target: the dialog has just closed). */
    std::function<void (juce::Component* target, juce::String message)> onShowMessage;

    juce::OwnedArray<juce::Label> labels;
    juce::OwnedArray<juce::ComboBox> channelBoxes;

    /** Set by the first channel the user chooses; never cleared. */
    bool changed = false;

    //==============================================================================
    // juce::Component
    void resized() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (channelMapPanel)
};
} // namespace ltPhrase
