/*
 * Deals the clips of a loaded file onto a grid of pads and carries the pads' events up to the
 * settings panel. PadsFlexPanel owns the pads and lays them out, while the outer area decides
 * which clip lands on which pad and clears the mark of pads that are no longer current.
 * reSetButtons creates and binds the pads; dealClips fills them later and binds each filled pad
 * again. Some pad slots look up the panel's slot when raised, the others take the handler held at
 * binding time.
 */
#include "slicer/PianoSrollSettingPanelPadArea.h"

#include "core/ComponentIds.h"

namespace
{
// The colour is needed in an initialiser list, before the pad panel exists, so it comes from the
// default look and feel.
juce::Colour windowBackground()
{
    return juce::LookAndFeel::getDefaultLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId);
}

/** Binds a pad's `slot` to raise the panel's slot of the same member at the moment the pad
    raises it, so a handler bound on the panel later still reaches the pad. */
template <int Index, typename... Params>
void forwardVoid (NoteGridEventModel::SlotHandler<void (Params...), Index> NoteGridEventModel::*slot,
                  NoteGridEventModel& panel, NoteGridEventModel& pad)
{
    // Holds the panel by reference, so the pad must not outlive it; the panel owns its pads and
    // deletes them in its destructor.
    pad.*slot = [&panel, slot] (Params... args) { NoteGridEventModel::callIfBound (panel.*slot, args...); };
}

/** As forwardVoid for a getter, which answers `fallback` while the panel's slot is empty. */
template <typename Result, int Index, typename... Params>
void forwardGetter (NoteGridEventModel::SlotHandler<Result (Params...), Index> NoteGridEventModel::*slot,
                    NoteGridEventModel& panel, NoteGridEventModel& pad, Result fallback)
{
    pad.*slot = [&panel, slot, fallback] (Params... args)
    { return NoteGridEventModel::callIfBoundOr (panel.*slot, fallback, args...); };
}
} // namespace

//==============================================================================
PianoSrollSettingPanelPadArea::PadsFlexPanel::PadsFlexPanel (config::Languge* language, juce::Colour colour)
    : panelColour (colour)
{
    lang = language;
}

PianoSrollSettingPanelPadArea::PadsFlexPanel::~PadsFlexPanel()
{
    pads.clear (true);
}

void PianoSrollSettingPanelPadArea::PadsFlexPanel::reSetButtons (int)
{
    // Child components may be added or removed only under this lock, unless the caller is on the
    // message thread already.
    const juce::MessageManagerLock lock;

    // Each removal deletes the pad, and a deleted component leaves its parent by itself.
    while (! pads.isEmpty())
        pads.removeLast();

    pads.clear();

    for (int i = 0; i < padCount; ++i)
    {
        auto* pad = pads.add (new MidiClipButton (i, lang));
        addAndMakeVisible (pad);
        bindLambdaAndParams (i);
        pad->setComponentID (config::componentIds::padPrefix + juce::String (i));

        // Pads 0 to 8 get the keys 1 to 9; '1' + 9 would no longer be a digit.
        if (i <= 8)
            pad->addShortcut (juce::KeyPress ('1' + i));
    }

    // Sent last, when the pads all exist and are bound.
    callIfBound (onPadsRebuilt, (int) padCount);
}

void PianoSrollSettingPanelPadArea::PadsFlexPanel::bindLambdaAndParams (int index)
{
    auto* pad = getPad (index);

    if (pad == nullptr)
        return;

    NoteGridEventModel& panel = *this;
    NoteGridEventModel& target = *pad;

    // These look up the panel's slot at each call, so later bindings count. While a getter is
    // unbound, the grid is taken as editable, and the other three answer false.
    forwardVoid (&NoteGridEventModel::loadNotesIntoGrid, panel, target);
    forwardVoid (&NoteGridEventModel::onPadClicked, panel, target);
    forwardVoid (&NoteGridEventModel::setTimeLineMarks, panel, target);
    forwardVoid (&NoteGridEventModel::requestGridRepaint, panel, target);
    forwardGetter (&NoteGridEventModel::queryGridEditable, panel, target, true);
    forwardGetter (&NoteGridEventModel::isLoopOn, panel, target, false);
    forwardVoid (&NoteGridEventModel::setHorizontalScrollPosition, panel, target);
    forwardGetter (&NoteGridEventModel::isPadClickSilent, panel, target, false);
    forwardGetter (&NoteGridEventModel::canTriggerPads, panel, target, false);

    // These take the handler the panel holds now. One bound on the panel afterwards reaches a pad
    // only when this method runs again, as dealClips makes it do for the pads it fills.
    target.onPadLockChanged = onPadLockChanged;
    target.isPadFlagA = isPadFlagA;
    target.openMidiFileFromRoot = openMidiFileFromRoot;
    target.savePadsContext = savePadsContext;
    target.isPadFlagB = isPadFlagB;
    target.getBarsPerClip = getBarsPerClip;
    target.resetPadSelection = resetPadSelection;
    target.getPadSelection = getPadSelection;
    target.showBubbleMessage = showBubbleMessage;
    target.setPadValueL = setPadValueL;
    target.syncHostTempo = syncHostTempo;
    target.setTicksPerQuarter = setTicksPerQuarter;
    target.setPlayCursorX = setPlayCursorX;
    target.playPadNotes = playPadNotes;
    target.sendPadNotesToEditor = sendPadNotesToEditor;
    target.requestPlayPad = requestPlayPad;
    target.copyRhythmToClip = copyRhythmToClip;
    target.copyTonesToClip = copyTonesToClip;
    target.setLoopRange = setLoopRange;
}

void PianoSrollSettingPanelPadArea::PadsFlexPanel::paint (juce::Graphics& g)
{
    g.fillAll (panelColour.darker (0.8f));
}

void PianoSrollSettingPanelPadArea::PadsFlexPanel::resized()
{
    // With 16 pads in 2 rows there are 8 columns. In a panel of 800 x 110 a cell is 100 x 55, so
    // pad 9 sits in column 1, row 1, at (103, 58) with size 94 x 49. The lower limits of 1 keep
    // the divisions from dividing by 0.
    const auto columns = juce::jmax (1, padCount / juce::jmax (1, (int) rows));
    const auto cellWidth = juce::jmax (0, getWidth() / columns);
    const auto cellHeight = juce::jmax (0, getHeight() / juce::jmax (1, (int) rows));

    for (int i = 0; i < pads.size(); ++i)
        pads.getUnchecked (i)->setBounds ((i % columns) * cellWidth + 3, (i / columns) * cellHeight + 3,
                                          juce::jmax (0, cellWidth - 6), juce::jmax (0, cellHeight - 6));
}

//==============================================================================
PianoSrollSettingPanelPadArea::PianoSrollSettingPanelPadArea (config::Languge* language)
    : padsPanel (language, windowBackground())
{
    lang = language;
    // The pads are built before the slots below are bound, which the forwarded slots allow.
    padsPanel.reSetButtons (16);
    addAndMakeVisible (padsPanel);

    setMidiFile = [this] (const ltMidi::MidiFile& file) { dealClips (file); };
    padsPanel.loadNotesIntoGrid = [this] (juce::OwnedArray<ltMidi::ltMidiNote>& notes, juce::Array<int>& values)
    { callIfBound (loadNotesIntoGrid, notes, values); };
    padsPanel.onPadClicked = [this] (int index) { markCurrentPad (index); };
    padsPanel.setTimeLineMarks = [this] (juce::Array<int>& values) { callIfBound (setTimeLineMarks, values); };
    onClipNotesChanged = [this] (int) { padsPanel.repaint(); };
    onClipNoteRangeChanged = [this] (int index)
    {
        if (auto* pad = padsPanel.getPad (index))
            pad->CalculateMaxAndMin();
    };
    padsPanel.queryGridEditable = [this] { return callIfBoundOr (queryGridEditable, true); };
    padsPanel.requestGridRepaint = [this] { callIfBound (requestGridRepaint); };
}

PianoSrollSettingPanelPadArea::~PianoSrollSettingPanelPadArea()
{
    // Deletes the pads while the slots and lambdas they may call still exist.
    while (! padsPanel.pads.isEmpty())
        padsPanel.pads.removeLast();
}

void PianoSrollSettingPanelPadArea::dealClips (const ltMidi::MidiFile& file)
{
    const auto track = file.selectedTrack;
    // A track index out of range, such as -1, gives null; the unlocked pads are then cleared and
    // nothing is dealt.
    const auto* clips = track >= 0 && track < file.trackClips.size() ? file.trackClips.getUnchecked (track) : nullptr;
    auto& pads = padsPanel.pads;

    if (pads.isEmpty())
        return;

    const auto offset = file.clipOffset;
    // No pad has index -1, so markCurrentPad takes the mark from every pad and reports -1 as the
    // active index.
    NoteGridEventModel::callIfBound (padsPanel.onPadClicked, -1);

    for (auto* pad : pads)
    {
        // A locked pad keeps its notes, and the dealing loop below passes over it too.
        if (pad->isLocked)
            continue;

        pad->notes.clear();
        pad->notes.minimiseStorageOverheads();
        pad->repaint();
    }

    if (clips == nullptr)
        return;

    int padCursor = 0;

    // k walks the clips and padCursor the pads. With offset 4 and only pad 1 locked, clip 4 goes
    // to pad 0 and clip 5 to pad 2. The walk ends when either side runs out.
    for (int k = 0; k < clips->size() && padCursor < pads.size(); ++k)
    {
        if (k < offset)
            continue;

        while (padCursor < pads.size() && pads.getUnchecked (padCursor)->isLocked)
            ++padCursor;

        // Reached when the pads that were left are all locked.
        if (padCursor >= pads.size())
            break;

        auto* pad = pads.getUnchecked (padCursor);
        const auto* clip = clips->getUnchecked (k);
        pad->setMidiClip (clip);
        pad->numerator = clip->numerator;
        pad->denominator = clip->denominator;
        pad->lengthTicks = clip->lengthTicks;
        pad->ticksPerQuarter = clip->ticksPerQuarter;
        pad->bpm = clip->bpm;
        pad->key = clip->key;
        pad->isMajor = clip->isMajor;
        padsPanel.bindLambdaAndParams (padCursor);
        pad->repaint();
        ++padCursor;
    }
}

void PianoSrollSettingPanelPadArea::markCurrentPad (int index)
{
    for (auto* pad : padsPanel.pads)
    {
        // The pad with this index keeps its mark as it is; only the others are cleared.
        if (pad->padIndex == index)
            continue;

        pad->isCurrentPad = false;
        pad->repaint();
    }

    callIfBound (setActivePadIndex, index);
}

void PianoSrollSettingPanelPadArea::resized()
{
    juce::Grid grid;
    // A single cell of one fraction each way makes the pad panel fill the whole area.
    grid.templateRows = { juce::Grid::TrackInfo (juce::Grid::Fr (1)) };
    grid.templateColumns = { juce::Grid::TrackInfo (juce::Grid::Fr (1)) };
    grid.items = { juce::GridItem (padsPanel) };
    grid.performLayout (getLocalBounds());
}
