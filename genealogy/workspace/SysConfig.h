#pragma once

#include "CodePageText.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <optional>

// The two values of config/sys.cfg.
struct SysConfig {
    qint32 autoLoad = 1;      // nonzero: open the default genealogy at start
    CodePageText defaultName; // the default genealogy's name
};

// The file's bytes in the archive layout: autoLoad as u32 little-endian,
// then the name's byte length L (one byte when L < 255; 0xFF and a u16 when
// L < 0xFFFE; otherwise 0xFF, 0xFFFF and a u32), then the name's bytes.
[[nodiscard]] QByteArray EncodeSysConfig(const SysConfig& config);

// The values of `bytes`; nothing when the bytes are shorter than their
// fields say or carry anything after the name, so a damaged file counts as
// a missing one.
[[nodiscard]] std::optional<SysConfig> DecodeSysConfig(const QByteArray& bytes);

// Reads the regular file at `path`; nothing when it is missing, unreadable,
// not a regular file or malformed.
[[nodiscard]] std::optional<SysConfig> ReadSysConfigFile(const QString& path);

// Creates `folder` when needed and replaces folder/sys.cfg with the
// values, atomically.  False when the folder or the file cannot be written.
[[nodiscard]] bool WriteSysConfigFile(const QString& folder, const SysConfig& config);
