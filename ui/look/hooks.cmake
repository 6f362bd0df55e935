# Shutdown hooks and section timers.
