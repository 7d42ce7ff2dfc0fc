#pragma once

namespace config
{
/** How many language services (config::Languge) this process has made so far, counted by
    their constructor: lets a test see how many an action builds. Any thread may ask. */
int languageServicesMade() noexcept;
} // namespace config
