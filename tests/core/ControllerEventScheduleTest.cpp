#include <gtest/gtest.h>

#include "core/ConfigMidi.h"
#include "core/ControllerEventSchedule.h"

#include <string>
#include <vector>

namespace
{
/** A queue of events and a schedule over it; one tick is one second, so positions read as
    ticks. */
class Queue
{
public:
    /** Appends the events of one curve: (tick, value) pairs. */
    void add (int id, int type, std::initializer_list<std::pair<double, int>> events)
    {
        for (const auto& [tick, value] : events)
        {
            auto* event = queue.add (new ltMidi::ltMidiNote());
            event->id = id;
            event->nVelocity = (juce::uint8) type;
            event->nKey = value;
            event->dStartTime = tick;
            event->extraFlag = true;
        }
    }

    /** Sends what is due at `tick`: "id:value" per event, in the order sent. */
    std::vector<std::string> sendUntil (double tick, bool retireBends = false)
    {
        schedule.indexAppended();
        std::vector<std::string> sent;
        lastResult = schedule.sendDue (tick, 1.0, retireBends, [&sent] (const ltMidi::ltMidiNote& e)
        {
            sent.push_back (std::to_string (e.id) + ":" + std::to_string (e.nKey));
        });
        return sent;
    }

    juce::OwnedArray<ltMidi::ltMidiNote> queue;
    ControllerEventSchedule schedule { queue };
    ControllerEventSchedule::BlockResult lastResult;
};

using Sent = std::vector<std::string>;
using config::midi::Modulation;
using config::midi::PitchBend;
} // namespace

TEST (ControllerEventScheduleTest, SendsWhatFallsDueInQueueOrderOnce)
{
    Queue q;
    q.add (1, PitchBend, { { 0.0, 10 }, { 2.0, 11 }, { 4.0, 12 } });
    q.add (1, Modulation, { { 0.0, 20 }, { 3.0, 21 } });
    q.add (2, PitchBend, { { 1.0, 30 }, { 2.0, 31 } });

    EXPECT_EQ (q.sendUntil (0.5), (Sent { "1:10", "1:20" }));
    EXPECT_EQ (q.sendUntil (2.0), (Sent { "1:11", "2:30", "2:31" })) << "a due event of a later run after an earlier run's";
    EXPECT_EQ (q.sendUntil (2.0), Sent {}) << "each event once";

    // Cancelled before it was due: passed unsent, and counted for collecting.
    q.queue[4]->StopNow = true;   // 1:21
    EXPECT_EQ (q.sendUntil (3.5), Sent {});
    EXPECT_EQ (q.lastResult.numPassedStopped, 1);
    EXPECT_FALSE (q.schedule.areAllBendsPassed());

    // Appended between blocks: a new run, pending, even when its time has passed.
    q.add (3, Modulation, { { 1.0, 40 } });
    EXPECT_EQ (q.sendUntil (4.0), (Sent { "1:12", "3:40" }));
    EXPECT_TRUE (q.schedule.areAllBendsPassed());
    EXPECT_EQ (q.schedule.getNumRuns(), 4);
}

TEST (ControllerEventScheduleTest, RetiredBendsWrapsStopsAndStartsChangeWhatIsPending)
{
    Queue q;
    q.add (1, PitchBend, { { 0.0, 10 }, { 1.0, 11 } });
    q.add (1, Modulation, { { 0.0, 20 }, { 1.0, 21 } });

    // The loop off: sent bends are done with; the bend is due for centring once none is left.
    EXPECT_EQ (q.sendUntil (0.0, true), (Sent { "1:10", "1:20" }));
    EXPECT_TRUE (q.queue[0]->StopNow);
    EXPECT_FALSE (q.queue[2]->StopNow) << "a sent controller stays";
    EXPECT_EQ (q.lastResult.numSentBends, 1);
    EXPECT_TRUE (q.schedule.hasLiveEvents());

    // A wrap: what was sent is pending again, the retired bend is not sent again.
    q.schedule.rearm();
    EXPECT_EQ (q.sendUntil (1.0, false), (Sent { "1:11", "1:20", "1:21" }));

    // A stop: nothing pending goes out, until the next wrap.
    q.schedule.rearm();
    q.schedule.silenceAll();
    EXPECT_EQ (q.sendUntil (5.0), Sent {});
    q.schedule.rearm();
    EXPECT_EQ (q.sendUntil (0.0), (Sent { "1:20" })) << "the retired bend stays done with";

    // A start: everything queued so far is dropped; what the start appends plays.
    EXPECT_EQ (q.schedule.stopAll(), 4);
    q.add (2, PitchBend, { { 0.0, 50 } });
    EXPECT_EQ (q.sendUntil (9.0, true), (Sent { "2:50" }));
    EXPECT_TRUE (q.schedule.isDropped (2));
    EXPECT_FALSE (q.schedule.hasLiveEvents()) << "dropped and retired events do not count";
}

TEST (ControllerEventScheduleTest, FlagsWrittenBackIndexTheSameStateAgain)
{
    Queue q;
    q.add (1, Modulation, { { 0.0, 1 }, { 1.0, 2 }, { 2.0, 3 } });
    q.add (2, Modulation, { { 0.0, 4 }, { 1.0, 5 } });
    EXPECT_EQ (q.sendUntil (1.0), (Sent { "1:1", "1:2", "2:4", "2:5" }));

    // After a wrap the flags still say sent; written back, they say pending.
    q.schedule.rearm();
    EXPECT_EQ (q.sendUntil (0.0), (Sent { "1:1", "2:4" }));
    q.schedule.syncRecordFlags();

    const bool sent[] = { true, false, false, true, false };
    for (int i = 0; i < q.queue.size(); ++i)
        EXPECT_EQ (q.queue[i]->isActived, sent[i]) << "event " << i;

    // Indexed again from the flags (as after a collection), the same events are pending.
    q.schedule.invalidate();
    EXPECT_EQ (q.sendUntil (2.0), (Sent { "1:2", "1:3", "2:5" }));

    // A queue changed behind the schedule's back is indexed again from its flags.
    q.queue.remove (0);
    EXPECT_EQ (q.sendUntil (2.0), Sent {});
}
