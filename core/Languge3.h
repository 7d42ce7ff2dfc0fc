#pragma once

namespace config
{
class Languge;

/**
    Mixin of the panels, pads and buttons that show interface texts without owning a
    language service of their own.

    Each fills `lang` in its constructor, before it asks for its first text, either from
    a config::Languge* its parent hands down or by cross-casting the editor to
    config::Languge. The pointer always ends at the editor's instance, which outlives
    every panel because the editor owns them all.
*/
class Languge3
{
public:
    /** The service asked for texts; not owned, null until the constructor sets it. */
    Languge* lang = nullptr;
};
} // namespace config
