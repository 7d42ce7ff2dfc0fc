#include "dialogs/setNoteChannelPannel.h"

#include "core/ConfigPhrase.h"
#include "core/InterfaceText.h"
#include "core/Languge.h"

namespace
{
constexpr int rowHeight = 23;
constexpr int mapButtonHeight = 19;
} // namespace

setNoteChannelPannel::setNoteChannelPannel (juce::Component* editor)
{
    lang = dynamic_cast<config::Languge*> (editor);
    title = config::utils::interfaceText (lang, "215");

    channelLabel.setText (config::utils::interfaceText (lang, "109"), juce::dontSendNotification);
    modeSwitch.setButtonText (config::utils::interfaceText (lang, "224"));
    mapButton.setButtonText (config::utils::interfaceText (lang, "225"));
    mapButton.setColour (juce::TextButton::buttonColourId, juce::Colours::black);
    submitButton.setButtonText (config::utils::interfaceText (lang, "98"));

    for (const auto& channel : config::phrase::Channels)
        channelNames.add (channel);

    addAndMakeVisible (channelLabel);
    addAndMakeVisible (channelBox);
    addAndMakeVisible (modeSwitch);
    addAndMakeVisible (mapButton);
    addAndMakeVisible (submitButton);

    fillChannelBox (false);
    channelLabel.attachToComponent (&channelBox, true);

    modeSwitch.onStateChange = [this] { modeSwitched(); };
    mapButton.onClick = [this]
    {
        if (requestShowPanel)
            requestShowPanel (NoteGridEventModel::ComponentName::ChannelMapPanel, true, {});
    };
    submitButton.onClick = [this]
    {
        if (onSubmit)
            onSubmit();
    };
}

void setNoteChannelPannel::modeSwitched()
{
    const bool byArcName = modeSwitch.getToggleState();

    // JUCE reports hovering and pressing as state changes too; only a new toggle state
    // refills the list.
    if (byArcName == handledArcNameMode)
        return;

    handledArcNameMode = byArcName;
    fillChannelBox (byArcName);

    if (onArcNameModeChanged)
        onArcNameModeChanged (byArcName);
}

void setNoteChannelPannel::fillChannelBox (bool byArcName)
{
    channelBox.clear (juce::sendNotification);

    if (byArcName)
    {
        // Each name's item id is its mapped channel, so that selecting by channel and reading
        // the chosen channel work as with numbers. Articulations may share a channel:
        // ComboBox::addItem refuses a repeated id, the box's own menu takes it, and
        // selecting a shared channel shows the first name mapped to it.
        auto& menu = *channelBox.getRootMenu();

        for (const auto& articulation : config::phrase::ss)
            menu.addItem (lang != nullptr ? lang->getChannelMapByArc (articulation) : 1, articulation);
    }
    else
    {
        int id = 1;

        for (const auto& channel : channelNames)
            channelBox.addItem (channel, id++);
    }

    channelBox.setSelectedId (1, juce::dontSendNotification);
}

void setNoteChannelPannel::resized()
{
    canDragComment::resized();

    const int w = getWidth();
    const int h = getHeight();
    const int top = juce::jmin (titleHeight, h);
    const int free = h - top < bottomHeight ? 0 : h - top - bottomHeight;
    const int upper = juce::jmin ((int) (free * 0.5), free);
    const int lower = juce::jmax (free - upper - 25, 0);
    const int third = juce::jmax ((int) (w * 0.3), 0);
    const int submitInsetX = (int) (w * 0.2);
    const int submitInsetY = (int) (lower * 0.1);

    channelBox.setBounds (w / 2 - third / 2, top + upper / 2 - 11, third, rowHeight);
    submitButton.setBounds (submitInsetX, top + upper + submitInsetY, juce::jmax (0, w - 2 * submitInsetX),
                            juce::jmax (0, lower - 2 * submitInsetY));
    mapButton.setBounds (5, h - juce::jmin (h, 32) + 2, juce::jmax (0, third - 10), mapButtonHeight);
    modeSwitch.setBounds (1, top, juce::jmax (0, third - 2), rowHeight);
}
