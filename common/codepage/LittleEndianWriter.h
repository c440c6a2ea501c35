#pragma once

#include <QByteArray>
#include <QtGlobal>

// Little-endian writes of the low `size` bytes (1 to 4) of `value`.

// Writes at `out`, which must have room for `size` bytes, and returns one
// past the last byte written, so a whole file can be written into a buffer
// sized beforehand without a reallocation.
inline char* PutLittleEndian(char* out, quint32 value, int size) {
    for (int i = 0; i < size; ++i)
        *out++ = static_cast<char>((value >> (8 * i)) & 0xFF);
    return out;
}

// Appends to `out`.
inline void AppendLittleEndian(QByteArray& out, quint32 value, int size) {
    const qsizetype used = out.size();
    out.resize(used + size);
    PutLittleEndian(out.data() + used, value, size);
}
