/*
 * Computes what one drag step does to a note, and how an edited note's box affects another note it
 * overlaps. The apply functions for group members start from a copy of the member's values and
 * overwrite the fields their step touches, so a refused step still returns usable values with
 * `changed` false. findOverlap runs matchOverlap over a candidate list, and computeConnectedTrim
 * turns a pair of boxes into a deletion or a trimmed box with its ticks. Nothing is stored here;
 * pixels and ticks are converted through the mapping passed in.
 */
#include "pianoroll/GroupEdits.h"

#include "core/MidiRange.h"

#include <cmath>

namespace pianoroll
{
namespace
{
    using config::midiRange::highestKey;
    using config::midiRange::highestVelocity;
    using config::midiRange::lowestKey;
    using config::midiRange::lowestVelocity;
    constexpr double wholeNoteFractionOfEdge = 0.03125; // 1/128 of a whole note, in quarters
    constexpr float barFractionOfMinimumWidth = 0.0078125f; // 1/128 of a bar

    // Leaves `changed` at its default of false; a step sets it once its new values are in place.
    GroupMemberEdit unchanged (const GroupMember& member)
    {
        GroupMemberEdit edit;
        edit.bounds = member.bounds;
        edit.startTick = member.startTick;
        edit.endTick = member.endTick;
        edit.key = member.key;
        edit.velocity = member.velocity;
        return edit;
    }
}

bool isGroupEditKind (int kind) noexcept
{
    // Relies on the enumerators being contiguous, with keyStep first and channel last; a kind
    // added outside that span is rejected until this test is adapted.
    return kind >= static_cast<int> (GroupEditKind::keyStep) && kind <= static_cast<int> (GroupEditKind::channel);
}

GroupMemberEdit applyKeyStep (const GroupMember& member, double semitones, const GridMapping& mapping, int rowHeight)
{
    auto edit = unchanged (member);

    if (semitones == 0.0)
        return edit;

    edit.key = juce::jlimit (lowestKey, highestKey, truncateToInt (member.key + semitones));
    edit.bounds.y = keyRowTop (edit.key, mapping.zoomY, rowHeight);
    // Set for a nonzero step even when the limit leaves the key where it was, for example at 127
    // with a step of +1.
    edit.changed = true;
    return edit;
}

float minimumEdgeWidth (int ticksPerQuarter, const GridMapping& mapping) noexcept
{
    if (! mapping.isValid())
        return 0.0f;

    // The floor is taken in ticks, before the division: 480 ticks per quarter give 15 ticks, which
    // is 1.875 pixels at 8 ticks per pixel.
    return static_cast<float> (std::floor (ticksPerQuarter * wholeNoteFractionOfEdge)) / mapping.ticksPerPixel;
}

GroupMemberEdit applyLeftEdgeStep (const GroupMember& member, double deltaPx, const GridMapping& mapping, int ticksPerQuarter)
{
    auto edit = unchanged (member);

    if (! mapping.isValid())
        return edit;

    const auto newWidth = juce::jmax (truncateToInt (member.bounds.width + deltaPx), 0);

    // Strict, unlike the right-edge step: a width equal to the minimum is refused here. With a
    // minimum of 1.875, a width of 10 accepts a delta of -8 (2 left) and refuses -9 (1 left).
    if (! (minimumEdgeWidth (ticksPerQuarter, mapping) * mapping.zoomX < static_cast<float> (newWidth)))
        return edit;

    // x moves back by what the width gains, which holds the right edge: x 100 and width 20 with a
    // delta of 5 become 95 and 25, both ending at 120. endTick keeps the member's value.
    const auto newX = truncateToInt (member.bounds.x - deltaPx);
    edit.bounds.x = newX;
    edit.bounds.width = newWidth;
    edit.startTick = mapping.xToTick (newX);
    edit.changed = true;
    return edit;
}

GroupMemberEdit applyRightEdgeStep (const GroupMember& member, double deltaPx, const GridMapping& mapping, int ticksPerQuarter)
{
    auto edit = unchanged (member);

    if (! mapping.isValid())
        return edit;

    const auto newWidth = truncateToInt (member.bounds.width - deltaPx);

    if (! (minimumEdgeWidth (ticksPerQuarter, mapping) * mapping.zoomX <= static_cast<float> (newWidth)))
        return edit;

    edit.bounds.width = newWidth;
    // The width is converted to a length and added to the note's own start, so a start that lies
    // between pixels is not rounded into the end.
    edit.endTick = mapping.xToTick (newWidth) + member.startTick;
    edit.changed = true;
    return edit;
}

double moveStepTicks (double deltaPx, const GridMapping& mapping) noexcept
{
    // The distance is previous minus current mouse x, so a drag to the right is negative and the
    // sign is flipped to give later ticks.
    return -mapping.xToTick (deltaPx);
}

GroupMemberEdit applyMoveStep (const GroupMember& member, double tickChange, const GridMapping& mapping)
{
    auto edit = unchanged (member);

    if (! mapping.isValid())
        return edit;

    // Length is taken from the untouched member, before the start is clamped: 30 to 130 moved by
    // -50 becomes 0 to 100.
    const auto length = member.endTick - member.startTick;
    const auto start = juce::jmax (member.startTick + tickChange, 0.0);

    edit.bounds.x = mapping.tickToX (start);
    edit.startTick = start;
    edit.endTick = start + length;
    edit.changed = true;
    return edit;
}

GroupMemberEdit applyVelocityStep (const GroupMember& member, double delta)
{
    auto edit = unchanged (member);
    // `delta` is old minus new velocity, so it is subtracted: a sender going from 100 to 90 gives
    // 10, which takes a member at 5 to 0.
    edit.velocity = juce::jlimit (lowestVelocity, highestVelocity, truncateToInt (member.velocity - delta));
    edit.changed = true;
    return edit;
}

GhostKeyResult applyGhostKeyStep (int ghostKey, double step, float zoomY) noexcept
{
    GhostKeyResult result;
    result.ghostKey = juce::jlimit (lowestKey, highestKey, truncateToInt (ghostKey + step));
    result.y = keyRowTop (result.ghostKey, zoomY);
    return result;
}

int ghostXForStep (int buttonX, double distancePx) noexcept
{
    return juce::jmax (truncateToInt (buttonX + distancePx), 0);
}

float minimumWidthFactor (int barsPerClip) noexcept
{
    // The lower limit of 1 also keeps the division away from zero. Four bars give 240 / 4 / 128 =
    // 0.46875.
    const auto bars = juce::jmax (barsPerClip, 1);
    return static_cast<float> (config::gridLayout::pixelsPerClip) / static_cast<float> (bars) * barFractionOfMinimumWidth;
}

//==============================================================================
bool matchOverlap (const OverlapCandidate& self, const PixelBox& area, const OverlapCandidate& other,
                   OverlapMatch& outMatch) noexcept
{
    if (other.channel != self.channel || other.key != self.key)
        return false;

    const auto right = area.x + juce::jmax (area.width, 0);
    const auto otherRight = other.bounds.x + juce::jmax (other.bounds.width, 0);

    // Boxes that merely touch do not overlap: 10 to 20 and 20 to 30 fail. A box without width
    // strictly inside the other does match, with an empty span.
    if (! (other.bounds.x < right && otherRight > area.x))
        return false;

    outMatch.overlapStart = juce::jmax (area.x, other.bounds.x);
    outMatch.overlapEnd = juce::jmax (outMatch.overlapStart, juce::jmin (otherRight, right));
    outMatch.otherEndsInside = otherRight <= right;
    return true;
}

OverlapMatch findOverlap (const std::vector<OverlapCandidate>& candidates, int selfIndex,
                          const OverlapCandidate& self, const PixelBox& area)
{
    OverlapMatch match;

    for (size_t i = 0; i < candidates.size(); ++i)
    {
        // `self` is passed apart from the list, so its key or channel may differ from the entry at
        // `selfIndex`; an index of -1 leaves no candidate out. A failed test does not write to
        // `match`.
        if (static_cast<int> (i) != selfIndex && matchOverlap (self, area, candidates[i], match))
        {
            match.index = static_cast<int> (i);
            return match;
        }
    }

    return OverlapMatch {};
}

ConnectedTrim computeConnectedTrim (const PixelBox& area, const PixelBox& other, const GridMapping& mapping)
{
    ConnectedTrim trim;
    const auto right = area.x + juce::jmax (area.width, 0);
    const auto otherWidth = juce::jmax (other.width, 0);
    const auto otherRight = other.x + otherWidth;
    const auto overlap = juce::jmax (0, juce::jmin (right, otherRight) - juce::jmax (area.x, other.x));

    // The ticks stay 0 for a covered note, so read `covered` before using them.
    if (overlap >= otherWidth)
    {
        trim.covered = true;
        trim.bounds = other;
        return trim;
    }

    const auto newX = right < otherRight ? other.x + overlap : other.x;
    const auto newWidth = juce::jmax (other.width - overlap, 0);
    trim.bounds = { newX, other.y, newWidth, other.height };

    if (mapping.isValid())
    {
        const auto start = static_cast<float> (newX) * mapping.ticksPerPixel / mapping.zoomX;
        trim.startTick = start;
        trim.endTick = start + static_cast<float> (newWidth) * mapping.ticksPerPixel / mapping.zoomX;
    }

    return trim;
}

TickSpan ticksForBox (const PixelBox& box, const GridMapping& mapping) noexcept
{
    // The right edge is summed in double, so x plus width cannot overflow an int.
    return { mapping.xToTick (box.x), mapping.xToTick (static_cast<double> (box.x) + box.width) };
}

TickSpan copyDropTicks (const PixelBox& ghostBox, const GridMapping& mapping, double sourceLengthTicks) noexcept
{
    constexpr double minimumLengthTicks = 1.0;
    auto span = ticksForBox (ghostBox, mapping);

    // A start of 200 with no width and a source length of 120 ends at 320; a length of 0.4 gives
    // 200.4, which the minimum below raises to 201. A length that is not finite is ignored and the
    // copy gets one tick.
    if (! (span.endTick > span.startTick) && std::isfinite (sourceLengthTicks))
        span.endTick = span.startTick + sourceLengthTicks;

    span.endTick = juce::jmax (span.endTick, span.startTick + minimumLengthTicks);
    return span;
}

} // namespace pianoroll
