/*
 * Moves a component towards a target in timer steps. Each tick computes a position from the
 * elapsed time and posts it to the message loop, where the bounds are set. The last post also
 * calls finish, so onFinished follows the final placement.
 */
#include "dialogs/animationMovetor.h"

animationMovetor::animationMovetor (juce::Component* moved, juce::Point<float> start, juce::Point<float> end,
                                    Clock clockToUse)
    : current (start),
      target (end),
      movedComponent (moved),
      clock (clockToUse ? std::move (clockToUse) : Clock ([] { return juce::Time::currentTimeMillis(); }))
{
    startTimeMs = clock();
    startTimer (tickMs);
}

animationMovetor::~animationMovetor()
{
    stopTimer();
}

void animationMovetor::tick()
{
    if (finished)
        return;

    // Nothing to move: the end is reported directly from this tick, without a post.
    if (current == target)
    {
        finish();
        return;
    }

    const auto elapsed = clock() - startTimeMs;
    const auto t = (float) elapsed / (float) durationMs;

    if (t >= 1.0f)
    {
        current = target;
        // Stopped before the last post is delivered, so no further tick can queue a second ending.
        stopTimer();
        postMove (true);
        return;
    }

    // The fraction applies to what is left, not to the whole way: of 100 pixels, the tick at 30 ms
    // covers 1.5 and the one at 60 ms 3% of the remaining 98.5.
    current += (target - current) * t;
    postMove (false);
}

void animationMovetor::postMove (bool isLastStep)
{
    juce::Component::SafePointer<animationMovetor> self (this);
    juce::Component::SafePointer<juce::Component> moved (movedComponent);
    const auto position = current.toInt();

    juce::MessageManager::callAsync ([self, moved, position, isLastStep]
    {
        if (self == nullptr)
            return;

        // The size is read on delivery, so a resize made during the slide is kept.
        if (moved != nullptr)
            moved->setBounds (position.x, position.y, moved->getWidth(), moved->getHeight());

        if (isLastStep)
            self->finish();
    });
}

void animationMovetor::finish()
{
    stopTimer();

    if (finished)
        return;

    // Set before the callback, so a call back into tick or finish does not raise it again.
    finished = true;

    if (onFinished)
        onFinished();
}
