#pragma once

namespace config
{
/**
    Marker base of the toolbar's title part. It holds nothing: the title finds the
    language service when it paints, by cross-casting the editor (its grandparent) to
    config::Languge and reading `currentLanguage`.
*/
class Languge2
{
};
} // namespace config
