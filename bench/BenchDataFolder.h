#pragma once

#include <juce_core/juce_core.h>

#include <cstdlib>

/** The processor sets up its data folder when it is made: keep that out of the user's by
    pointing HOME and XDG_CONFIG_HOME at a folder of the benchmarks' own, once per process. */
inline void useTemporaryDataFolder()
{
    static const auto folder = []
    {
        auto dir = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("korvanta_bench_home");
        dir.createDirectory();
        ::setenv ("HOME", dir.getFullPathName().toRawUTF8(), 1);
        ::setenv ("XDG_CONFIG_HOME", dir.getChildFile (".config").getFullPathName().toRawUTF8(), 1);
        return dir;
    }();

    juce::ignoreUnused (folder);
}
