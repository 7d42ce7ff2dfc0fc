/*
 * Connects the tool menu's buttons to the display state that the grid and keyboard paint from.
 * bindMenu has to run first; its handlers capture this object, so it must still exist when one of
 * those buttons is clicked. A click changes a flag or the picture in place through a reference
 * from the context and then asks for a repaint. The range dialog is the one thing owned here, and
 * it edits its voice's pair through the same kind of reference.
 */
#include "editor/VoiceRangeBindings.h"

#include "core/VoiceRanges.h"
#include "dialogs/pianoMenu1.h"

namespace
{
constexpr int numVoices = config::voiceRanges::numVoices;
}

VoiceRangeBindings::VoiceRangeBindings (VoiceRangeBindingsContext& contextToUse)
    : context (contextToUse)
{
}

VoiceRangeBindings::~VoiceRangeBindings() = default;

void VoiceRangeBindings::bindMenu()
{
    auto& menu = context.toolMenu();

    for (int voice = 0; voice < numVoices; ++voice)
    {
        auto* button = menu.voiceButton (voice);
        button->setToggleState (context.voiceRangeShown()[(size_t) voice], juce::dontSendNotification);
        // The voice number is captured by value because the loop variable is gone by the time a
        // click arrives.
        button->onClick = [this, voice] { voiceClicked (voice); };
        button->onMenuItem = [this, voice] { openRangeDialog (voice); };
    }

    menu.eraseButton.onClick = [this] { eraseBackground(); };
    context.toolMenuButton().onClick = [this] { openMenu(); };
}

//==============================================================================
void VoiceRangeBindings::openMenu()
{
    auto& menu = context.toolMenu();
    const auto viewport = context.gridViewportBounds();
    // With a viewport whose right edge is 1000 and a menu 200 px wide, the menu's left edge lands
    // at 1000 - 200 - 5 = 795.
    menu.setTopLeftPosition (viewport.getRight() - menu.getWidth() - menuInsetPx, viewport.getY() + menuInsetPx);
    menu.setVisible (true);
    menu.toFront (false);
}

void VoiceRangeBindings::voiceClicked (int voice)
{
    auto* button = context.toolMenu().voiceButton (voice);

    if (button == nullptr)
        return;

    // Flipping without a notification keeps this call from running the click handler again from
    // inside itself.
    button->setToggleState (! button->getToggleState(), juce::dontSendNotification);
    context.voiceRangeShown()[(size_t) voice] = button->getToggleState();
    context.repaintGridAndKeyboard();
}

void VoiceRangeBindings::openRangeDialog (int voice)
{
    // The number indexes a four-element array and is cast to the dialog's enum, so it is checked
    // before either use.
    if (voice < 0 || voice >= numVoices)
        return;

    auto& range = context.fourPartRanges()[(size_t) voice];
    auto& editor = context.editorWindow();

    // The old dialog is destroyed, and so leaves the editor, before its replacement is
    // constructed; the assignment alone would let both exist for a moment.
    fourPartRangePanel.reset();
    fourPartRangePanel = std::make_unique<setFourPartRangePanel> (&editor, (setFourPartRangePanel::fourType) voice,
                                                                  (float) range.first, (float) range.second);
    auto& dialog = *fourPartRangePanel;
    dialog.setSize (dialogWidthPx, dialogHeightPx);
    dialog.setCentrePosition (editor.getWidth() / 2, editor.getHeight() / 2);
    // The range is a processor field, which outlives the dialog.
    dialog.bindTo (range, [this] { context.repaintGridAndKeyboard(); });
    dialog.setVisible (true);
    // addChildComponent leaves visibility alone, so the dialog appears because of the setVisible
    // call before it.
    editor.addChildComponent (dialog);
    dialog.toFront (false);
}

void VoiceRangeBindings::eraseBackground()
{
    {
        // The grid's paint reads the picture through the processor.
        const juce::MessageManagerLock lock;
        context.droppedImage() = juce::Image();
    }

    context.repaintGrid();
}
