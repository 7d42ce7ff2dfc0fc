/*
 * Turns a mouse press into one held note in the processor's list and the next release into its
 * end. mouseDown works out key, velocity and channel from a keyboard row or a note button; sound
 * stores them in auditionNote and puts a copy into offlineNotes under the mutex. auditionNote's id
 * links the two handlers: mouseUp looks for it in the list and sets it to -1 once found. The
 * double click makes no sound and only rebuilds the grid's selection from the row's key.
 */
#include "editor/EditorMouseAudition.h"

#include "core/MidiRange.h"
#include "core/PluginProcessor.h"
#include "pianoroll/NoteGrid.h"
#include "slicer/SideBar.h"

#include <cmath>
#include <limits>

namespace
{
constexpr float rowHeightPx = 20.0f;
using config::midiRange::highestChannel;
using config::midiRange::highestKey;
using config::midiRange::lowestChannel;
} // namespace

EditorMouseAudition::EditorMouseAudition (PalvestrumAudioProcessor& processorToUse, EditorMouseAuditionContext& contextToUse)
    : processor (processorToUse),
      context (contextToUse)
{
    auditionNote.id = 0;
    auditionNote.nKey = -1;
}

EditorMouseAudition::~EditorMouseAudition() = default;

//==============================================================================
std::optional<int> EditorMouseAudition::keyAtKeyboardY (float y, float zoomY) noexcept
{
    // Written as a negated test so that a NaN zoom is refused along with zero and negative ones,
    // before it is used as a divisor.
    if (! (zoomY > 0.0f) || y < 0.0f)
        return std::nullopt;

    const auto row = y / rowHeightPx / zoomY;

    // Below the last row (a viewport taller than the keyboard) there is no key to sound.
    if (! (row < (float) (highestKey + 1)))
        return std::nullopt;

    // The cast drops the position inside the row: y = 50 at zoom 1 gives row 2.5 and key 127 - 2 =
    // 125, while at zoom 2 it gives row 1.25 and key 126.
    return highestKey - (int) row;
}

std::optional<int> EditorMouseAudition::keyboardKeyOf (const juce::MouseEvent& e, float zoomY)
{
    auto* strip = context.findKeyboardStrip();

    // getPosition is relative to the component that got the event, so it can be compared with the
    // viewport's bounds only once that component is known to be the strip.
    if (strip == nullptr || e.eventComponent != strip || ! strip->viewport.getBounds().contains (e.getPosition()))
        return std::nullopt;

    const auto inKeyboard = strip->keyboard.getLocalPoint (strip, e.position);
    return keyAtKeyboardY (inKeyboard.y, zoomY);
}

//==============================================================================
void EditorMouseAudition::mouseDown (const juce::MouseEvent& e)
{
    auto* grid = context.findNoteGrid();

    if (grid == nullptr)
        return;

    if (const auto key = keyboardKeyOf (e, grid->zoomY))
    {
        const auto channel = NoteGridEventModel::callIfBoundOr (grid->getGridIntM.get(), lowestChannel);
        sound (*grid, *key, keyboardVelocity, channel);
        // The strip needs no null test here: keyboardKeyOf yields a key only when the lookup found
        // one.
        lightRow (*context.findKeyboardStrip(), *key, grid->zoomY);
    }
    else if (auto* button = dynamic_cast<NoteButton*> (e.eventComponent))
    {
        sound (*grid, button->note.nKey, button->note.nVelocity, button->note.channel);
    }
}

void EditorMouseAudition::sound (NoteGrid& grid, int key, int velocity, int channel)
{
    auditionNote = ltMidi::ltMidiNote();
    auditionNote.nKey = key;
    // Limited before the cast, since a velocity of 300 would otherwise wrap to 44 in eight bits.
    auditionNote.nVelocity = (juce::uint8) juce::jlimit (config::midiRange::lowestVelocity, config::midiRange::highestVelocity, velocity);
    auditionNote.dStartTime = 0.0;
    // No block ever reaches this end, so the note stays held until mouseUp replaces it with 0.
    auditionNote.dEndTime = std::numeric_limits<double>::infinity();
    auditionNote.id = grid.noteButtonManager.getMaxID();

    // The channel box reads 0 when it holds no number; a note needs a real channel.
    auditionNote.channel = juce::isPositiveAndBelow (channel - lowestChannel, highestChannel) ? channel : lowestChannel;

    {
        const std::lock_guard<std::mutex> lock (processor.offlineNotesMutex);
        processor.offlineNotes.add (new ltMidi::ltMidiNote (auditionNote));
    }

    // Set after the note is in the list, so whoever sees the flag go up can already find the note.
    if (! processor.isOfflinePlaying.load())
        processor.isOfflinePlaying = true;
}

void EditorMouseAudition::lightRow (SideBar& strip, int key, float zoomY)
{
    auto* light = context.findListeningIndicator();

    if (light == nullptr || light->getParentComponent() == nullptr)
        return;

    // The reverse of keyAtKeyboardY: key 125 at zoom 1 is row 2, so the light starts at y = 40 and
    // is 20 high.
    const auto row = highestKey - key;
    const juce::Rectangle<int> inKeyboard (0, (int) ((float) row * rowHeightPx * zoomY), strip.getWidth(),
                                           (int) (zoomY * rowHeightPx));
    light->setBounds (light->getParentComponent()->getLocalArea (&strip.keyboard, inKeyboard));
    light->setVisible (true);
    light->toFront (true);
}

void EditorMouseAudition::mouseUp (const juce::MouseEvent&)
{
    if (auto* light = context.findListeningIndicator(); light != nullptr && light->isVisible())
        light->setVisible (false);

    // A release whose note has already been ended leaves the list alone.
    if (auditionNote.id == -1)
        return;

    const std::lock_guard<std::mutex> lock (processor.offlineNotesMutex);

    for (auto* note : processor.offlineNotes)
    {
        if (note->id == auditionNote.id)
        {
            // The next block sends its note-off; the list keeps the record until then.
            note->dEndTime = 0.0;
            note->nVelocity = 0;
            auditionNote.id = -1;
        }
    }
}

void EditorMouseAudition::mouseDoubleClick (const juce::MouseEvent& e)
{
    auto* strip = context.findKeyboardStrip();
    auto* grid = context.findNoteGrid();

    if (strip == nullptr || grid == nullptr)
        return;

    const auto key = keyboardKeyOf (e, strip->keyboard.zoomY);

    // A double click off the keyboard keeps the current selection; one on a row without notes
    // leaves it empty.
    if (! key.has_value())
        return;

    auto& manager = grid->noteButtonManager;

    // Buttons leaving the selection lose their selected look too.
    for (auto* button : manager.userSelectedArray)
    {
        button->isSelected = false;
        button->repaint();
    }

    manager.userSelectedArray.clearQuick();
    manager.userSelectedArray.minimiseStorageOverheads();

    for (auto* button : manager.buttons)
    {
        if (button->note.nKey == *key)
        {
            manager.userSelectedArray.add (button);
            button->isSelected = true;
            button->repaint();
        }
    }
}
