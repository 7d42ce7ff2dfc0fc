/*
 * Takes the embedded picture's size as its own, so the image shows unscaled, and a mouse release
 * hides the panel without deleting it.
 */
#include "phrase/arcHelpPanel.h"

#include "core/InterfaceImages.h"

namespace ltPhrase
{
arcHelpPanel::arcHelpPanel()
{
    const auto picture = config::utils::loadEmbeddedImage ("arc_Intro_png");
    setImage (picture, juce::RectanglePlacement::centred);
    setSize (picture.getWidth(), picture.getHeight());
}

void arcHelpPanel::mouseUp (const juce::MouseEvent&)
{
    setVisible (false);
}
} // namespace ltPhrase
