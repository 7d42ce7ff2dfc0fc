#include "BaselineRatios.h"
#include "BenchRatios.h"

#include "core/NoteListUtils.h"
#include "pianoroll/NoteGrid.h"
#include "pianoroll/NoteNameStamps.h"
#include "pianoroll/NotePictureCache.h"

#include <algorithm>
#include <chrono>
#include <vector>

namespace
{
constexpr int benchNotes = 10000;
constexpr int benchClipTicks = 1920;        // one bar of 4/4 at 480 ticks per quarter
constexpr int benchClipUnits = 8;           // the grid spans 8 clip lengths
constexpr int frameWidth = 1600;
constexpr int frameHeight = 900;
constexpr double interfaceTickSeconds = 0.016;
const juce::Rectangle<int> viewArea { 960, 700, frameWidth, frameHeight };

// The whole clip (8 clip lengths, 128 rows) in one 1600 x 900 view.
constexpr float wholeClipZoomX = 0.8f;
constexpr float wholeClipZoomY = 0.35f;
const juce::Rectangle<int> wholeClipArea { 0, 0, frameWidth, frameHeight };

const int renderBaseline = bench::registerBaseline ("BM_NoteGrid_RenderNotes", "BM_NoteGrid_LoadBaselineCopy");
const int reboundsBaseline = bench::registerBaseline ("BM_NoteGrid_ReBounds", "BM_NoteGrid_LoadBaselineCopy");
const int paintBaseline = bench::registerBaseline ("BM_NoteGrid_", "BM_NoteGrid_PaintBaseline");
const int tickBudget = bench::registerBudget ("BM_NoteGrid_", interfaceTickSeconds);

/** 10,000 notes over the whole grid, fixed seed. */
const juce::OwnedArray<ltMidi::ltMidiNote>& benchNotesList()
{
    static const auto notes = []
    {
        auto list = std::make_unique<juce::OwnedArray<ltMidi::ltMidiNote>>();
        juce::Random random (20240611);

        for (int i = 0; i < benchNotes; ++i)
        {
            auto* note = list->add (new ltMidi::ltMidiNote());
            note->id = i + 1;
            note->nKey = random.nextInt (128);
            note->nVelocity = (juce::uint8) (40 + random.nextInt (88));
            note->dStartTime = random.nextInt (benchClipTicks * benchClipUnits - 480);
            note->dEndTime = note->dStartTime + 60 + random.nextInt (420);
            note->channel = 1 + random.nextInt (16);
        }

        return list;
    }();

    return *notes;
}

juce::Array<int> benchParams()
{
    return { 1, 4, 4, benchClipTicks, 127, 0, 480, 120, 0 };
}

/** A grid wired as the editor wires it, for the slots painting and rendering need, inside
    a parent as the viewport holds it. */
struct BenchGrid
{
    BenchGrid()
    {
        view.setBounds (0, 0, 1920 * 2, 2560);
        view.addAndMakeVisible (grid);
        grid.setBounds (view.getLocalBounds());
        grid.getTempo = [] { return 120; };
        grid.onGridNotesRendered = [] (juce::Array<int>) {};
        grid.isScaleNote = [] (int part) { return part == 1; };
        grid.getVoiceRange = [] (int) { return juce::Range<int> (55, 67); };
        grid.isSlashModeOn = [] { return false; };
        grid.keyMatchEnabled = true;
        grid.keyMatchKeyId = 3;
        grid.keyMatchModeId = 1;
    }

    void load (juce::OwnedArray<ltMidi::ltMidiNote>& list)
    {
        auto params = benchParams();
        grid.renderNotes (list, params);
    }

    /** Loads a copy of the 10,000 bench notes. */
    void loadBenchNotes()
    {
        ltMidi::copyNotes (benchNotesList(), notes);
        load (notes);
    }

    juce::OwnedArray<ltMidi::ltMidiNote> notes;   // before the grid, which edits it
    NoteGrid grid { nullptr, nullptr };
    juce::Component view;   // declared after the grid, so it is destroyed before it
};

/** How a frame reaches the grid: through its parent, as on screen, or as a snapshot of the
    grid itself, where JUCE visits every note button. */
enum class PaintRoute
{
    throughParent,
    snapshot
};

void drawFrame (BenchGrid& bench, juce::Image& image, juce::Rectangle<int> area, PaintRoute route)
{
    juce::Graphics g (image);
    g.setOrigin (-area.getPosition());
    g.reduceClipRegion (area);

    if (route == PaintRoute::snapshot)
        bench.grid.paintEntireComponent (g, false);
    else
        bench.view.paintEntireComponent (g, false);
}

// Kept out of inlining and identical-code folding, so that an instruction count
// (callgrind --toggle-collect) finds the timed frames and only those.
[[gnu::noipa]] void paintFrame (BenchGrid& bench, juce::Image& image, juce::Rectangle<int> area = viewArea,
                                   PaintRoute route = PaintRoute::throughParent)
{
    drawFrame (bench, image, area, route);
}

/** A frame painted before the timed ones, so they measure the steady state (pictures and
    name stamps made) and an instruction count of paintFrame leaves it out. */
[[gnu::noipa]] void warmUp (BenchGrid& bench, juce::Image& image, juce::Rectangle<int> area = viewArea,
             PaintRoute route = PaintRoute::throughParent)
{
    drawFrame (bench, image, area, route);
}

/** The floor for a frame: the same image filled once and given one rectangle per note. */
[[gnu::noinline]] void paintBaselineFrame (juce::Image& image, const std::vector<juce::Rectangle<int>>& rects)
{
    juce::Graphics g (image);
    g.setOrigin (-viewArea.getPosition());
    g.reduceClipRegion (viewArea);
    g.fillAll (juce::Colours::white);
    g.setColour (juce::Colours::darkgreen);

    for (const auto& r : rects)
        g.fillRect (r);
}

std::vector<juce::Rectangle<int>> noteRects()
{
    const auto mapping = pianoroll::GridMapping::forClip (benchClipTicks, 2.0f, 1.0f);
    std::vector<juce::Rectangle<int>> rects;

    for (const auto* n : benchNotesList())
    {
        const auto box = mapping.noteBox (n->dStartTime, n->dEndTime, n->nKey);
        rects.emplace_back (box.x, box.y, box.width, box.height);
    }

    return rects;
}

/** Adds the fraction of the 16 ms interface tick a frame takes; the ratio to the baseline
    frame comes from the closing table (medians of the same run). */
void reportFrameCounters (benchmark::State& state)
{
    state.counters["fractionOf16ms"] = BenchRatios::ratioTo (state, interfaceTickSeconds);
}

int countVisible (const NoteGrid& grid, juce::Rectangle<int> area)
{
    int visible = 0;

    for (const auto* b : grid.noteButtonManager.buttons)
        visible += b->getBounds().intersects (area) ? 1 : 0;

    return visible;
}
} // namespace

//==============================================================================
static void BM_NoteGrid_PaintBaseline (benchmark::State& state)
{
    juce::Image image (juce::Image::RGB, frameWidth, frameHeight, true);
    const auto rects = noteRects();

    for (auto _ : state)
    {
        paintBaselineFrame (image, rects);
        benchmark::ClobberMemory();
    }

    reportFrameCounters (state);
    state.SetItemsProcessed (state.iterations() * benchNotes);
}
BENCHMARK (BM_NoteGrid_PaintBaseline)->UseRealTime()->Unit (benchmark::kMillisecond);

static void BM_NoteGrid_PaintBackgroundOnly (benchmark::State& state)
{
    BenchGrid bench;
    juce::OwnedArray<ltMidi::ltMidiNote> none;
    bench.load (none);
    juce::Image image (juce::Image::RGB, frameWidth, frameHeight, true);

    for (auto _ : state)
    {
        paintFrame (bench, image);
        benchmark::ClobberMemory();
    }

    reportFrameCounters (state);
}
BENCHMARK (BM_NoteGrid_PaintBackgroundOnly)->UseRealTime()->Unit (benchmark::kMillisecond);

static void BM_NoteGrid_Paint10kNotes (benchmark::State& state)
{
    BenchGrid bench;
    bench.loadBenchNotes();
    juce::Image image (juce::Image::RGB, frameWidth, frameHeight, true);

    const auto visible = countVisible (bench.grid, viewArea);
    warmUp (bench, image);

    for (auto _ : state)
    {
        paintFrame (bench, image);
        benchmark::ClobberMemory();
    }

    reportFrameCounters (state);
    state.counters["visibleNotes"] = visible;
    state.counters["pictureMB"] = static_cast<double> (NotePictureCache::getInstance()->getTotalBytes()) / (1024.0 * 1024.0);
    state.SetItemsProcessed (state.iterations() * benchNotes);
}
BENCHMARK (BM_NoteGrid_Paint10kNotes)->UseRealTime()->Unit (benchmark::kMillisecond);

/** The same frame with no note picture kept, as the first frame after a zoom or a load
    paints it: every note is drawn in full. */
static void BM_NoteGrid_Paint10kNotesUncached (benchmark::State& state)
{
    BenchGrid bench;
    bench.loadBenchNotes();
    juce::Image image (juce::Image::RGB, frameWidth, frameHeight, true);

    auto& pictures = *NotePictureCache::getInstance();
    pictures.setBudget (0);
    warmUp (bench, image);   // texts laid out and name stamps made, as after any earlier frame

    for (auto _ : state)
    {
        paintFrame (bench, image);
        benchmark::ClobberMemory();
    }

    pictures.setBudget (NotePictureCache::defaultBudgetBytes);
    reportFrameCounters (state);
    state.SetItemsProcessed (state.iterations() * benchNotes);
}
BENCHMARK (BM_NoteGrid_Paint10kNotesUncached)->UseRealTime()->Unit (benchmark::kMillisecond);

/** The whole clip in view: all 10,000 notes in one frame. Argument 1: with note
    pictures kept (steady frames); 0: no note picture kept (the first frame after a zoom
    back to a height shown before); 2: neither note pictures nor name stamps kept (the
    first frame at a new height); 3: as 1, painted as a snapshot of the grid, which visits
    every note button. */
static void BM_NoteGrid_PaintWholeClip (benchmark::State& state)
{
    const auto isCached = state.range (0) == 1 || state.range (0) == 3;
    const auto route = state.range (0) == 3 ? PaintRoute::snapshot : PaintRoute::throughParent;
    BenchGrid bench;
    bench.loadBenchNotes();
    bench.grid.zoomX = wholeClipZoomX;
    bench.grid.zoomY = wholeClipZoomY;
    bench.grid.reBoundsButtons();
    juce::Image image (juce::Image::RGB, frameWidth, frameHeight, true);

    auto& pictures = *NotePictureCache::getInstance();

    if (! isCached)
        pictures.setBudget (0);

    const auto keepsStamps = state.range (0) != 2;
    warmUp (bench, image, wholeClipArea, route);

    for (auto _ : state)
    {
        if (! keepsStamps)
            NoteNameStamps::getInstance()->clear();

        paintFrame (bench, image, wholeClipArea, route);
        benchmark::ClobberMemory();
    }

    pictures.setBudget (NotePictureCache::defaultBudgetBytes);
    reportFrameCounters (state);
    state.counters["visibleNotes"] = countVisible (bench.grid, wholeClipArea);
    state.SetItemsProcessed (state.iterations() * benchNotes);
}
BENCHMARK (BM_NoteGrid_PaintWholeClip)->Arg (1)->Arg (0)->Arg (2)->Arg (3)->UseRealTime()->Unit (benchmark::kMillisecond);

/** Scrolling by one screen to the right and back: every frame shows a view the previous
    one did not. */
static void BM_NoteGrid_PaintScrollByOneScreen (benchmark::State& state)
{
    BenchGrid bench;
    bench.loadBenchNotes();
    juce::Image image (juce::Image::RGB, frameWidth, frameHeight, true);
    const juce::Rectangle<int> areas[] { viewArea, viewArea.translated (frameWidth, 0) };
    size_t frame = 0;

    for (const auto& area : areas)
        warmUp (bench, image, area);

    for (auto _ : state)
    {
        paintFrame (bench, image, areas[frame++ % 2]);
        benchmark::ClobberMemory();
    }

    reportFrameCounters (state);
    state.counters["visibleNotes"] = countVisible (bench.grid, areas[1]);
    state.SetItemsProcessed (state.iterations() * benchNotes);
}
BENCHMARK (BM_NoteGrid_PaintScrollByOneScreen)->UseRealTime()->Unit (benchmark::kMillisecond);

//==============================================================================
/** Baseline of a load: the deep copy of the same note list the grid takes of it. */
static void BM_NoteGrid_LoadBaselineCopy (benchmark::State& state)
{
    juce::OwnedArray<ltMidi::ltMidiNote> copy;

    for (auto _ : state)
    {
        ltMidi::copyNotes (benchNotesList(), copy);
        benchmark::DoNotOptimize (copy.size());
    }

    state.SetItemsProcessed (state.iterations() * benchNotes);
}
BENCHMARK (BM_NoteGrid_LoadBaselineCopy)->UseRealTime()->Unit (benchmark::kMillisecond);

static void BM_NoteGrid_RenderNotes10k (benchmark::State& state)
{
    BenchGrid bench;
    juce::OwnedArray<ltMidi::ltMidiNote> notes;
    ltMidi::copyNotes (benchNotesList(), notes);

    for (auto _ : state)
    {
        bench.load (notes); // every call deletes the previous buttons and builds 10,000 new ones
        benchmark::DoNotOptimize (bench.grid.noteButtonManager.buttons.size());
    }

    state.counters["fractionOf16ms"] = BenchRatios::ratioTo (state, interfaceTickSeconds);
    state.SetItemsProcessed (state.iterations() * benchNotes);
}
BENCHMARK (BM_NoteGrid_RenderNotes10k)->UseRealTime()->Unit (benchmark::kMillisecond);

static void BM_NoteGrid_ReBounds10k (benchmark::State& state)
{
    BenchGrid bench;
    bench.loadBenchNotes();
    auto zoomIn = false;

    for (auto _ : state)
    {
        zoomIn = ! zoomIn;
        bench.grid.zoomX = zoomIn ? 2.5f : 2.0f;
        bench.grid.reBoundsButtons();
    }

    state.counters["fractionOf16ms"] = BenchRatios::ratioTo (state, interfaceTickSeconds);
    state.SetItemsProcessed (state.iterations() * benchNotes);
}
BENCHMARK (BM_NoteGrid_ReBounds10k)->UseRealTime()->Unit (benchmark::kMillisecond);
