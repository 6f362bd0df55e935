# Benchmark sources of the blocks are added here.
