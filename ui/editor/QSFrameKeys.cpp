#include "ui/editor/QSFrameKeys.h"

#include "ui/editor/QSMainView.h"

QSFrameKeys::~QSFrameKeys()
{
    view = nullptr;
    frame = nullptr;
}

bool QSFrameKeys::keyPressed (const juce::KeyPress& key, juce::Component* origin)
{
    auto* target = view.getComponent();
    if (target == nullptr)
        return false;
    if (origin == nullptr || origin != frame.getComponent() || target->isCurrentlyBlockedByAnotherModalComponent())
        return false;

    // A focused component that started nowhere near the window keeps its key (a text box inside the view, say).
    if (auto* focused = juce::Component::getCurrentlyFocusedComponent(); focused != nullptr && focused != origin)
    {
        bool ancestor = false;
        for (auto* p = target->getParentComponent(); p != nullptr && ! ancestor; p = p->getParentComponent())
            ancestor = p == focused;
        if (! ancestor)
            return false;
    }

    target->grabKeyboardFocus();
    return target->keyPressed (key);
}

QSFrameKeys& frameKeys()
{
    static QSFrameKeys keys;
    return keys;
}
