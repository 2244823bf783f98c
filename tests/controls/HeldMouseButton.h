#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmora::test
{

/** Holds the left mouse button down on a component, without a display, for
    as long as it exists.

    The component's top-level parent is shown, for that time, inside a window
    whose peer is a stand-in: it takes the mouse events a real window would
    send and ignores every request to the window system. JUCE's own mouse
    sources then see the button held on the component, so
    Component::isMouseButtonDown() is true and a release is a real click.
    The top-level component is made visible, as an editor's would be.
*/
class HeldMouseButton
{
public:
    /** Presses at a position in the component's own coordinates. */
    HeldMouseButton (juce::Component& component, juce::Point<float> position);
    ~HeldMouseButton();

    /** Releases the button and presses it again at once, in the same place:
        the release that follows completes a double-click.
    */
    void clickAgain();

private:
    class StandInWindow;
    std::unique_ptr<StandInWindow> window;
    juce::Component& root;
    const juce::Point<float> position;    // in the window
};

/** A click of the left mouse button in the middle of a component, as a
    window would deliver it: down, then up.
*/
void click (juce::Component& component);

} // namespace velmora::test
