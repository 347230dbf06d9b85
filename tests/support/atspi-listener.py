#!/usr/bin/python3
"""What a screen reader is, on the accessibility bus: listens to the events of every program and
reads each event's source as a reader would (its name, role, states, parent and first children).
Prints "listening" once registered and, when told to end (SIGTERM), "heard <n> events"."""

import signal
import sys

import pyatspi

heard = 0


def on_event(event):
    global heard
    heard += 1
    try:
        source = event.source
        source.name
        source.getRoleName()
        source.getState().getStates()
        source.parent
        for index in range(min(source.childCount, 5)):
            child = source.getChildAtIndex(index)
            if child:
                child.name
    except Exception:
        # The object may have gone by the time it is read, as with a real reader.
        pass


def stop(*_):
    print("heard %d events" % heard, flush=True)
    sys.exit(0)


signal.signal(signal.SIGTERM, stop)
pyatspi.Registry.registerEventListener(
    on_event, "object:state-changed", "object:children-changed", "object:property-change",
    "object:text-changed", "focus:", "window")
print("listening", flush=True)
pyatspi.Registry.start()
