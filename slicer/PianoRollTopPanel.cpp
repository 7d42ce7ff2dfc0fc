/*
 * Shows the play time across the strip and lays the channel filter over its right end. Times
 * arrive through the showPlayTime slot, which the constructor binds to showSeconds; that puts the
 * formatted text into the monitor and asks for a repaint. The filter controls get their items and
 * captions here, but no handlers.
 */
#include "slicer/PianoRollTopPanel.h"

#include "core/Languge.h"
#include "core/MidiRange.h"
#include "core/InterfaceText.h"
#include "slicer/PlayTimeText.h"
#include "core/ComponentIds.h"

namespace
{
using config::midiRange::numChannels;
constexpr int filterInsetPx = 5;
constexpr int comboGapPx = 2;

constexpr const char* onlyCaptionTextId = "248";
constexpr const char* onlyTooltipTextId = "249";
constexpr const char* channelTooltipTextId = "235";
constexpr const char* channelShortcutSuffix = " (D) or (Alt[Option] + D)";
} // namespace

PianoRollTopPanel::PianoRollTopPanel (config::Languge* language)
{
    lang = language;

    for (int channel = 1; channel <= numChannels; ++channel)
        channelItems.add (juce::String (channel));

    // Added first so that it lies behind the toggle and the combo, which overlap its right end.
    addAndMakeVisible (runTimeMonitor);
    setComponentID (config::componentIds::topPanel);

    addAndMakeVisible (onlyChannelToggle);
    addAndMakeVisible (channelCombo);

    onlyChannelToggle.setButtonText (getText (onlyCaptionTextId));
    onlyChannelToggle.setTooltip (getText (onlyTooltipTextId));

    // Ids start at 1, so the id of an item equals its channel number.
    channelCombo.addItemList (channelItems, 1);
    channelCombo.setSelectedId (1, juce::dontSendNotification);
    channelCombo.setTooltip (getText (channelTooltipTextId) + channelShortcutSuffix);

    showPlayTime = [this] (double seconds) { showSeconds (seconds); };
}

PianoRollTopPanel::~PianoRollTopPanel() = default;

juce::String PianoRollTopPanel::getText (const char* textId) const
{
    return config::utils::interfaceText (lang, textId);
}

void PianoRollTopPanel::showSeconds (double seconds)
{
    const juce::MessageManagerLock lock;

    // Without the lock no component may be touched, so this update is dropped.
    if (! lock.lockWasGained())
        return;

    runTimeMonitor.timeText = playTimeText::formatPlayTime (seconds);
    runTimeMonitor.repaint();
}

void PianoRollTopPanel::paint (juce::Graphics& g)
{
    g.fillAll (findColour (juce::ResizableWindow::backgroundColourId));
}

void PianoRollTopPanel::resized()
{
    const auto width = getWidth();
    const auto height = getHeight();
    const auto filterHeight = juce::jmax (height - 2 * filterInsetPx, 0);

    runTimeMonitor.setBounds (0, 0, width, height);

    // The combo takes its slot first and the toggle gets what is left: at width 200 both slots are
    // 60 pixels, at width 100 the toggle keeps only 40.
    const auto comboSlot = juce::jmin (width, filterSlotWidthPx);
    const auto rest = width - comboSlot;
    channelCombo.setBounds (rest + comboGapPx, filterInsetPx, juce::jmax (comboSlot - 2 * comboGapPx, 0), filterHeight);

    const auto toggleSlot = juce::jmin (rest, filterSlotWidthPx);
    onlyChannelToggle.setBounds (rest - toggleSlot, filterInsetPx, toggleSlot, filterHeight);
}
