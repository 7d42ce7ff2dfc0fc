#pragma once

namespace juce
{
class AudioProcessorEditor;
}

class ContentsArea;
class Header;
class WorldCoordinate;
class zoomHorizontal;

/**
    What the grid-decoration and zoom handlers reach besides the processor: the content
    area (grid, grid viewport, timeline), the toolbar, the stretch control and the editor
    itself, as the language service of the sticky notes and as the holder of its own copy
    of the grid's zoom. A lookup answers nullptr while its panel is not built.
*/
class GridViewContext
{
public:
    virtual ~GridViewContext() = default;

    virtual ContentsArea* findContentsArea() = 0;
    virtual Header& toolbar() = 0;
    virtual zoomHorizontal& stretchControl() = 0;
    virtual juce::AudioProcessorEditor* editorForNotes() = 0;
    virtual WorldCoordinate& editorZoom() = 0;
};
