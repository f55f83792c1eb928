import struct, zlib, sys
out = sys.argv[1]

def lzw(idx, mincode):
    bits=0; nbits=0; size=mincode+1; res=bytearray()
    def put(code):
        nonlocal bits, nbits
        bits |= code << nbits; nbits += size
        while nbits >= 8:
            res.append(bits & 0xFF); bits >>= 8; nbits -= 8
    clear = 1 << mincode
    table = {}
    nxt = clear + 2
    put(clear)
    w = b''
    for c in idx:
        wc = w + bytes([c])
        if len(wc) == 1 or wc in table:
            w = wc; continue
        put(w[0] if len(w) == 1 else table[w])
        if nxt < 4096:
            table[wc] = nxt; nxt += 1
            if nxt - 1 == (1 << size) and size < 12: size += 1
        w = bytes([c])
    if w: put(w[0] if len(w) == 1 else table[w])
    put(clear + 1)
    if nbits > 0: res.append(bits & 0xFF)
    return bytes(res)

# A 2048 x 2048 GIF of one colour: LZW packs its four million pixels into a
# few kilobytes, every check passes and the picture decodes whole.
w = h = 2048
data = lzw(bytes(w*h), 2)
g = b'GIF89a' + struct.pack('<HH', w, h) + b'\x81\x00\x00' + b'\x00\x00\x00\xff\x00\x00\x00\xff\x00\x00\x00\xff'
g += b'\x2c' + struct.pack('<HHHH', 0, 0, w, h) + b'\x00' + b'\x02'
for i in range(0, len(data), 255):
    part = data[i:i+255]; g += bytes([len(part)]) + part
g += b'\x00\x3b'
open(out + '/tiny-file-large-picture-2048.gif', 'wb').write(g)

# A PNG with its real signature whose header gives -100 x -100.
def chunk(t, d): return struct.pack('>I', len(d)) + t + d + struct.pack('>I', zlib.crc32(t + d) & 0xffffffff)
ihdr = struct.pack('>II', 0xFFFFFF9C, 0xFFFFFF9C) + b'\x08\x02\x00\x00\x00'
open(out + '/negative-size-signed.png', 'wb').write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', ihdr) + chunk(b'IEND', b''))

# A 1x1 PNG with five compressed comments of 7 MB of zeros each (7 KB each
# in the file): the image library inflated every one before the picture.
z = zlib.compress(b'\0' * (7 << 20), 9)
ihdr1 = struct.pack('>IIBBBBB', 1, 1, 8, 2, 0, 0, 0)
texts = b''.join(chunk(b'zTXt', b'Comment\0\0' + z) for _ in range(5))
open(out + '/png-compressed-texts-35m.png', 'wb').write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', ihdr1) + texts +
    chunk(b'IDAT', zlib.compress(b'\0\x10\x20\x30')) + chunk(b'IEND', b''))

# Progressive grey JPEGs of 2048 x 2048 from the shared 240-byte one's
# tables: a DC scan coding each of the 65,536 blocks in one bit (16 KB, as
# much as the data check asks for), then empty AC scans.
src = open(sys.argv[2], 'rb').read()
head = src[:src.index(b'\xff\xda')]
head = head.replace(b'\xff\xc2\x00\x0b\x08\x10\x00\x20\x00', b'\xff\xc2\x00\x0b\x08\x08\x00\x08\x00')
dc = b'\xff\xda\x00\x08\x01\x01\x00\x00\x00\x00' + bytes(16384)
ac = b'\xff\xda\x00\x08\x01\x01\x00\x01\x3f\x00'
open(out + '/jpeg-5000-empty-scans-2048.jpg', 'wb').write(head + dc + ac * 5000 + b'\xff\xd9')
open(out + '/jpeg-10-empty-scans-2048.jpg', 'wb').write(head + dc + ac * 10 + b'\xff\xd9')

# A run-length BMP (8 bits) of 1024 x 1024 in runs of 255: as many pixels a
# byte as run-coded rows can have, so it passes the data check and loads.
W = H = 1024
rows = bytearray()
for y in range(H):
    left = W
    while left > 0:
        n = min(255, left); rows += bytes([n, y % 4]); left -= n
    rows += b'\x00\x00'
rows += b'\x00\x01'
pal = b''.join(bytes([b, g_, r, 0]) for (r, g_, b) in [(0,0,0),(255,0,0),(0,255,0),(0,0,255)]) + bytes(4 * 252)
offset = 14 + 40 + len(pal)
bmp = b'BM' + struct.pack('<IHHI', offset + len(rows), 0, 0, offset)
bmp += struct.pack('<IiiHHIIiiII', 40, W, H, 1, 8, 1, len(rows), 2835, 2835, 256, 0) + pal + rows
open(out + '/bmp-rle8-runs-1024.bmp', 'wb').write(bmp)
# The same declaring 8192 x 4096: a skip to the end stands for it.
bmp2 = b'BM' + struct.pack('<IHHI', offset + 4, 0, 0, offset)
bmp2 += struct.pack('<IiiHHIIiiII', 40, 8192, 4096, 1, 8, 1, 4, 2835, 2835, 256, 0) + pal + b'\x00\x00\x00\x01'
open(out + '/bmp-rle8-skip-8192x4096.bmp', 'wb').write(bmp2)
