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
} // namespace config::web
