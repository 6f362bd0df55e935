"""Reads a WAV stream from stdin and throws it away at the stream's own byte rate (see alsa-paced.conf)."""
import struct
import sys
import time

src = sys.stdin.buffer
head = src.read(12)
if len(head) < 12 or head[:4] != b"RIFF" or head[8:12] != b"WAVE":
    sys.exit(1)
rate = 0
while True:
    chunk = src.read(8)
    if len(chunk) < 8:
        sys.exit(0)
    cid, size = chunk[:4], struct.unpack("<I", chunk[4:])[0]
    if cid == b"fmt ":
        fmt = src.read(size)
        rate = struct.unpack("<I", fmt[8:12])[0]   # bytes per second
    elif cid == b"data":
        break
    else:
        src.read(size)
if rate <= 0:
    sys.exit(1)
start = time.monotonic()
taken = 0
while True:
    block = src.read(rate // 50)
    if not block:
        break
    taken += len(block)
    ahead = taken / rate - (time.monotonic() - start)
    if ahead > 0:
        time.sleep(ahead)
