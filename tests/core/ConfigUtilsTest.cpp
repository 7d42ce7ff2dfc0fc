/*
 * Checks the search for a component by its ID through a small tree of JUCE components. The fixture
 * builds the tree afresh for each test, so a test may change IDs without touching the others. Two
 * components below the root share an ID at different depths, which lets the tests tell a
 * depth-first search from one that looks at direct children first.
 */
#include <gtest/gtest.h>

#include "core/ConfigUtils.h"

namespace
{
// root ("shared")
//   first ("")
//     firstInner ("inner")
//       deep ("shared")
//   second ("shared")        a later direct child with the same ID as deep
//   third ("Case")
//     button ("button")     a TextButton
class ConfigUtilsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        name (root, "root", "shared");
        name (first, "first", "");
        name (firstInner, "firstInner", "inner");
        name (deep, "deep", "shared");
        name (second, "second", "shared");
        name (third, "third", "Case");
        name (button, "button", "button");

        // Children are searched in the order added here: first has to come before second, or the
        // "shared" case would find second instead of deep.
        root.addChildComponent (first);
        first.addChildComponent (firstInner);
        firstInner.addChildComponent (deep);
        root.addChildComponent (second);
        root.addChildComponent (third);
        third.addChildComponent (button);
    }

    static void name (juce::Component& c, const juce::String& componentName, const juce::String& id)
    {
        c.setName (componentName);
        c.setComponentID (id);
    }

    juce::Component root, first, firstInner, deep, second, third;
    juce::TextButton button;
};
} // namespace

TEST_F (ConfigUtilsTest, FindsTheFirstMatchDepthFirst)
{
    struct Case
    {
        const char* why;
        const char* id;
        const char* expectedName; // nullptr: nothing found
    };

    const Case cases[] {
        { "a deep match met first beats a later direct child", "shared", "deep" },
        { "a match in the middle of a branch", "inner", "firstInner" },
        { "IDs compare exactly", "Case", "third" },
        { "letter case matters", "case", nullptr },
        { "a leaf under a later child", "button", "button" },
        { "an ID nobody carries", "absent", nullptr },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        const auto* found = config::utils::findComponentWithIDRecursively (&root, c.id);

        if (c.expectedName == nullptr)
            EXPECT_EQ (found, nullptr);
        else
            EXPECT_EQ (found != nullptr ? found->getName() : juce::String ("<none>"), c.expectedName);
    }
}

TEST_F (ConfigUtilsTest, NeverTestsTheParentItself)
{
    // The new ID is carried by root alone, so a null answer can only mean that root was skipped.
    root.setComponentID ("rootOnly");
    EXPECT_EQ (config::utils::findComponentWithIDRecursively (&root, "rootOnly"), nullptr);

    // Searching from a subtree skips that subtree's own root as well.
    EXPECT_EQ (config::utils::findComponentWithIDRecursively (&deep, "shared"), nullptr);
    EXPECT_EQ (config::utils::findComponentWithIDRecursively (&first, "shared"), &deep);
}

TEST_F (ConfigUtilsTest, NullParentFindsNothing)
{
    EXPECT_EQ (config::utils::findComponentWithIDRecursively (nullptr, "shared"), nullptr);
}

TEST_F (ConfigUtilsTest, TypedLookupRejectsAComponentOfAnotherType)
{
    EXPECT_EQ (config::utils::findComponentWithIDAs<juce::TextButton> (&root, "button"), &button);
    // third is found by this ID but is a plain Component, so the typed lookup answers null, just
    // as it does when nothing matches.
    EXPECT_EQ (config::utils::findComponentWithIDAs<juce::TextButton> (&root, "Case"), nullptr);
    EXPECT_EQ (config::utils::findComponentWithIDAs<juce::TextButton> (&root, "absent"), nullptr);
}
