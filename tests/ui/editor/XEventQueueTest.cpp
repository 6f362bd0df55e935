#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include "support/MessagePump.h"
#include "ui/editor/platform/QSWindow.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
// A window of the framework's, and a second connection that sends it a client message.
struct XEventQueue : ::testing::Test
{
    void SetUp() override
    {
        if (! qsWin::isAvailable())
            GTEST_SKIP() << "needs an X server";
        window.setSize (120, 80);
        window.addToDesktop (0);
        window.setVisible (true);
        testenv::pumpMessages (100);
        handle = qsWin::handleOf (&window);
        ASSERT_NE (handle, 0u);
        qsWin::dispatchQueuedEvents();
        other = XOpenDisplay (nullptr);
        ASSERT_NE (other, nullptr);
    }

    void TearDown() override
    {
        if (other != nullptr)
            XCloseDisplay (other);
        if (window.isOnDesktop())
            window.removeFromDesktop();
    }

    void sendNudge()
    {
        XEvent event {};
        event.xclient.type = ClientMessage;
        event.xclient.window = (Window) handle;
        event.xclient.message_type = XInternAtom (other, "GLIMMERKNOLL_TEST_NUDGE", False);
        event.xclient.format = 32;
        ASSERT_NE (XSendEvent (other, (Window) handle, False, NoEventMask, &event), 0);
        XSync (other, False);
    }

    juce::Component window;
    qsWin::Handle handle = 0;
    Display* other = nullptr;
};
} // namespace

// An event that arrives while a round trip waits for its reply is read off the connection with the reply and waits
// in the client library's queue; the framework's loop wakes only on bytes arriving, so without help it stays there
// until some other event comes. Without a window manager nothing else comes: the standalone window's close request
// was once left unhandled for good this way.
TEST_F (XEventQueue, EventsReadByARoundTripAreHandedToTheFramework)
{
    sendNudge();
    // One of our own round trips reads the event off the socket together with its reply.
    qsWin::isMinimised (handle);
    EXPECT_GE (qsWin::queuedEvents(), 1) << "the event waits in the client library's queue";

    qsWin::dispatchQueuedEvents();
    EXPECT_EQ (qsWin::queuedEvents(), 0) << "the framework handled it";
}

// While frames take longer than their period the framework's message queue never runs dry and its loop never gets
// to the connection: the frame's dispatch must also read what has arrived there, a close request above all.
TEST_F (XEventQueue, EventsStillOnTheConnectionAreReadAndHandled)
{
    sendNudge();
    EXPECT_EQ (qsWin::queuedEvents(), 0) << "nothing has read it off the connection yet";

    qsWin::dispatchQueuedEvents();
    EXPECT_EQ (qsWin::pendingEvents(), 0) << "read and handled by the framework";
}
