/*
 * Delivers real JUCE mouse events to a component without a window system. The component's
 * top-level parent is borrowed as the child of a hidden host window, whose peer answers geometry
 * questions and ignores the rest. Events go through that peer into JUCE's own mouse handling,
 * which finds the target by position. The press happens on construction and the release on
 * destruction, so the object's scope is the time the button is held.
 */
#include "HeldMouseButton.h"

namespace velmora::test
{

namespace
{
    /** A window peer that is no window: it sits at the screen's origin, and
        every request to the window system is ignored.
    */
    class StandInPeer final : public juce::ComponentPeer
    {
    public:
        // The base class registers the peer for this component; 0 means no window style flags.
        explicit StandInPeer (juce::Component& window) : juce::ComponentPeer (window, 0) {}

        using juce::ComponentPeer::localToGlobal;
        using juce::ComponentPeer::globalToLocal;

        // The overrides below would otherwise hide the base class's remaining overloads of the
        // same names.
        void* getNativeHandle() const override                                   { return nullptr; }
        void setVisible (bool) override                                          {}
        void setTitle (const juce::String&) override                             {}
        void setBounds (const juce::Rectangle<int>&, bool) override              {}
        juce::Rectangle<int> getBounds() const override                          { return component.getBounds(); }
        // With the peer at the screen's origin, local and global coordinates are the same, so
        // positions pass through unchanged.
        juce::Point<float> localToGlobal (juce::Point<float> p) override         { return p; }
        juce::Point<float> globalToLocal (juce::Point<float> p) override         { return p; }
        void setMinimised (bool) override                                        {}
        bool isMinimised() const override                                        { return false; }
        void setFullScreen (bool) override                                       {}
        bool isFullScreen() const override                                       { return false; }
        void setIcon (const juce::Image&) override                               {}
        // Points outside the window's bounds are refused, which is why the window must be large
        // enough to hold the whole root.
        bool contains (juce::Point<int> p, bool) const override                  { return component.getLocalBounds().contains (p); }
        OptionalBorderSize getFrameSizeIfPresent() const override                { return {}; }
        juce::BorderSize<int> getFrameSize() const override                      { return {}; }
        bool setAlwaysOnTop (bool) override                                      { return false; }
        void toFront (bool) override                                             {}
        void toBehind (juce::ComponentPeer*) override                            {}
        bool isFocused() const override                                          { return false; }
        void grabFocus() override                                                {}
        void repaint (const juce::Rectangle<int>&) override                      {}
        void performAnyPendingRepaintsNow() override                             {}
        void setAlpha (float) override                                           {}
        juce::StringArray getAvailableRenderingEngines() override                { return {}; }
        void textInputRequired (juce::Point<int>, juce::TextInputTarget&) override {}
    };
}

class HeldMouseButton::StandInWindow final : public juce::Component
{
public:
    // Does nothing until addToDesktop() has created the peer. An empty set of modifiers means no
    // button is down, so it serves both as a release and as a plain move.
    void send (juce::Point<float> where, juce::ModifierKeys buttons)
    {
        if (auto* peer = getPeer())
            peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, where, buttons,
                                    juce::MouseInputSource::defaultPressure,
                                    juce::MouseInputSource::defaultOrientation,
                                    juce::Time::currentTimeMillis());
    }

private:
    // Called by addToDesktop(), which would otherwise ask the platform for a native window. The
    // component owns the returned peer and deletes it on leaving the desktop.
    juce::ComponentPeer* createNewPeer (int, void*) override    { return new StandInPeer (*this); }
};

// The position adds the root's own offset to the point within the root: a root at (162, 52) and a
// point at (28, 85) give (190, 137). It is initialised from root, so root has to stay declared
// before it.
HeldMouseButton::HeldMouseButton (juce::Component& component, juce::Point<float> where)
    : window (std::make_unique<StandInWindow>()),
      root (*component.getTopLevelComponent()),
      position (root.getPosition().toFloat() + root.getLocalPoint (&component, where))
{
    root.setVisible (true);
    window->setBounds (0, 0, root.getRight(), root.getBottom());
    // Adds the root without taking ownership and without changing its visibility, hence the
    // setVisible() call above.
    window->addChildComponent (root);
    window->setVisible (true);
    window->addToDesktop (0);

    window->send (position, juce::ModifierKeys::leftButtonModifier);
}

void HeldMouseButton::clickAgain()
{
    window->send (position, {});
    window->send (position, juce::ModifierKeys::leftButtonModifier);
}

HeldMouseButton::~HeldMouseButton()
{
    // The release comes first, while the peer still exists and the pointer is over the component.
    // The pointer then moves away so that JUCE no longer sees it there. The root is detached last
    // and goes back to its owner, so it has to outlive this object.
    window->send (position, {});
    window->send (juce::MouseInputSource::offscreenMousePos, {});
    window->removeFromDesktop();
    window->removeChildComponent (&root);
}

void click (juce::Component& component)
{
    const HeldMouseButton held (component, component.getLocalBounds().getCentre().toFloat());
}

} // namespace velmora::test
