# Tests of the DSP building blocks.
