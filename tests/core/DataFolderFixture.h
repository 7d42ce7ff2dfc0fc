#pragma once

#include <gtest/gtest.h>

#include <juce_core/juce_core.h>

#include <cstdlib>
#include <optional>
#include <string>

/**
    Points HOME and XDG_CONFIG_HOME at a fresh temporary folder for one test, so the
    per-user data folder ($HOME/.config/Korvanta on Linux) is a throw-away one; restores
    both variables and removes the folder afterwards.
*/
class DataFolderFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        savedHome = readVariable ("HOME");
        savedConfigHome = readVariable ("XDG_CONFIG_HOME");

        // Tests may run in parallel processes: the name must be unique across them.
        home = juce::File::getSpecialLocation (juce::File::tempDirectory)
                   .getChildFile ("korvanta_home_" + juce::String::toHexString (juce::Random::getSystemRandom().nextInt64()));
        ASSERT_FALSE (home.exists());
        ASSERT_TRUE (home.createDirectory().wasOk());

        ::setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
        ::setenv ("XDG_CONFIG_HOME", home.getChildFile (".config").getFullPathName().toRawUTF8(), 1);

        // Never let a test reach the real data folder.
        const auto appData = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory);
        ASSERT_TRUE (appData.isAChildOf (home)) << appData.getFullPathName();
    }

    void TearDown() override
    {
        restoreVariable ("HOME", savedHome);
        restoreVariable ("XDG_CONFIG_HOME", savedConfigHome);
        home.deleteRecursively();
    }

    juce::File dataFolder() const     { return home.getChildFile (".config/Korvanta"); }
    juce::File languageFolder() const { return dataFolder().getChildFile ("Language"); }
    juce::File configFile() const     { return dataFolder().getChildFile ("Config.xml"); }

    static juce::MemoryBlock readBytes (const juce::File& file)
    {
        juce::MemoryBlock block;
        file.loadFileAsData (block);
        return block;
    }

    static void writeText (const juce::File& file, const juce::String& text)
    {
        ASSERT_TRUE (file.getParentDirectory().createDirectory().wasOk());
        ASSERT_TRUE (file.replaceWithText (text, false, false, nullptr));
    }

    juce::File home;

private:
    static std::optional<std::string> readVariable (const char* name)
    {
        if (const char* value = std::getenv (name))
            return std::string (value);

        return std::nullopt;
    }

    static void restoreVariable (const char* name, const std::optional<std::string>& value)
    {
        if (value.has_value())
            ::setenv (name, value->c_str(), 1);
        else
            ::unsetenv (name);
    }

    std::optional<std::string> savedHome, savedConfigHome;
};
