#pragma once

namespace config::web
{
/**
    Host name of the product web site behind the package list's "More" button (and shown
    as its tooltip). A setting of the build: the default is a neutral placeholder that
    names no real site.
*/
inline constexpr const char* siteHost = "korvanta.example";

/** Page of the site that lists phrase packages. */
inline constexpr const char* marketPage = "market";

/**
    Scheme and host (with the trailing "/") of the chord-finder page that Shift+D opens with
    the selected notes. A setting of the build, like siteHost: the default is a neutral
    placeholder that names no real site.
*/
inline constexpr const char* chordFinderBase = "https://korvanta.example/";
} // namespace config::web
