/*
 * Checks the layout that two name dialogs share through NameEntryDialog, at a normal size and at
 * one too small for its content, then renders one to see its title.
 */
#include "tests/JuceTestMain.h"
#include "tests/phrase/PanelImages.h"

#include "phrase/createNewEmptyDataBasePanel.h"
#include "phrase/updateTagNamePanel.h"

TEST (NameEntryDialogTest, FieldAndButtonShareTheContentArea)
{
    ltPhrase::createNewEmptyDataBasePanel creator (nullptr);
    creator.setSize (500, 200);
    // Content 130 high below a 30-pixel title: half 65; sides 100.
    EXPECT_EQ (creator.nameEditor.getBounds(), juce::Rectangle<int> (100, 50, 300, 25));
    // The button's top is 45 plus the half, 45 + 65 = 110, and its height is the half less 30; the
    // second dialog gives 106 and 31.
    EXPECT_EQ (creator.createButton.getBounds(), juce::Rectangle<int> (100, 110, 300, 35));
    EXPECT_LT (creator.nameLabel.getRight(), creator.nameEditor.getX() + 1);

    ltPhrase::updateTagNamePanel rename (nullptr);
    rename.setSize (300, 192);
    // Content 122: half 61; sides 75.
    EXPECT_EQ (rename.nameEditor.getBounds(), juce::Rectangle<int> (75, 45, 150, 31));
    EXPECT_EQ (rename.updateButton.getBounds(), juce::Rectangle<int> (75, 106, 150, 31));

    for (auto* dialog : { static_cast<ltPhrase::NameEntryDialog*> (&creator), static_cast<ltPhrase::NameEntryDialog*> (&rename) })
    {
        // No taller than the title alone, so subtracting margins must not give negative sizes.
        dialog->setSize (30, 30);

        for (auto* child : dialog->getChildren())
        {
            EXPECT_GE (child->getWidth(), 0);
            EXPECT_GE (child->getHeight(), 0);
        }
    }

    // The loop left the dialog at 30 by 30, too small to show the title.
    creator.setSize (500, 200);
    creator.title = "Create empty phrase package";
    const auto image = PanelImages::render (creator, "createNewEmptyDataBasePanel");
    EXPECT_GT (PanelImages::countPixels (image, { 5, 5, 300, 20 }, juce::Colours::white), 20) << "title text";
}
