#include "editor/VoiceRangeBindings.h"

#include "core/PluginProcessor.h"
#include "core/VoiceRanges.h"
#include "dialogs/pianoMenu1.h"

namespace
{
constexpr int numVoices = config::voiceRanges::numVoices;
}

VoiceRangeBindings::VoiceRangeBindings (PalvestrumAudioProcessor& processorToUse, Context contextToUse)
    : processor (processorToUse),
      context (std::move (contextToUse))
{
}

VoiceRangeBindings::~VoiceRangeBindings() = default;

void VoiceRangeBindings::bindMenu()
{
    auto& menu = context.menu;

    for (int voice = 0; voice < numVoices; ++voice)
    {
        auto* button = menu.voiceButton (voice);
        button->setToggleState (processor.voiceRangeShown[(size_t) voice], juce::dontSendNotification);
        button->onClick = [this, voice] { voiceClicked (voice); };
        button->onMenuItem = [this, voice] { openRangeDialog (voice); };
    }

    menu.eraseButton.onClick = [this] { eraseBackground(); };
    context.menuButton.onClick = [this] { openMenu(); };
}

//==============================================================================
void VoiceRangeBindings::openMenu()
{
    auto& menu = context.menu;
    const auto viewport = context.gridViewportBounds();
    menu.setTopLeftPosition (viewport.getRight() - menu.getWidth() - menuInsetPx, viewport.getY() + menuInsetPx);
    menu.setVisible (true);
    menu.toFront (false);
}

void VoiceRangeBindings::voiceClicked (int voice)
{
    auto* button = context.menu.voiceButton (voice);

    if (button == nullptr)
        return;

    button->setToggleState (! button->getToggleState(), juce::dontSendNotification);
    processor.voiceRangeShown[(size_t) voice] = button->getToggleState();
    context.repaintGridAndKeyboard();
}

void VoiceRangeBindings::openRangeDialog (int voice)
{
    if (voice < 0 || voice >= numVoices)
        return;

    auto& range = processor.fourPartRanges[(size_t) voice];
    auto& editor = context.editor;

    fourPartRangePanel.reset();
    fourPartRangePanel = std::make_unique<setFourPartRangePanel> (&editor, (setFourPartRangePanel::fourType) voice,
                                                                  (float) range.first, (float) range.second);
    auto& dialog = *fourPartRangePanel;
    dialog.setSize (dialogWidthPx, dialogHeightPx);
    dialog.setCentrePosition (editor.getWidth() / 2, editor.getHeight() / 2);
    // The range is a processor field, which outlives the dialog.
    dialog.bindTo (range, context.repaintGridAndKeyboard);
    dialog.setVisible (true);
    editor.addChildComponent (dialog);
    dialog.toFront (false);
}

void VoiceRangeBindings::eraseBackground()
{
    {
        // The grid's paint reads the picture through the processor.
        const juce::MessageManagerLock lock;
        processor.droppedImage = juce::Image();
    }

    context.repaintGrid();
}
