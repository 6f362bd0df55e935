# Test sources of this folder are added here.
