#include "phrase/arcHelpPanel.h"

#include "BinaryData.h"

namespace ltPhrase
{
arcHelpPanel::arcHelpPanel()
{
    const auto picture = juce::ImageCache::getFromMemory (BinaryData::arc_Intro_png, BinaryData::arc_Intro_pngSize);
    setImage (picture, juce::RectanglePlacement::centred);
    setSize (picture.getWidth(), picture.getHeight());
}

void arcHelpPanel::mouseUp (const juce::MouseEvent&)
{
    setVisible (false);
}
} // namespace ltPhrase
