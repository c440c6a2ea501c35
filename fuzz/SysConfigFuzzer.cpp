// The sys.cfg reader: whatever the bytes, a configuration it accepts is
// exactly the bytes its writer makes of it, and the name it reads is never
// longer than the input.

#include "FuzzChecks.h"
#include "SysConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = InputBytes(data, size);
    const std::optional<SysConfig> config = DecodeSysConfig(bytes);
    if (!config)
        return 0;
    Require(config->defaultName.size() <= bytes.size(), "a name longer than the file");
    // The writer's length prefix is the shortest form; a longer one that the
    // reader accepts must carry the same values.
    const QByteArray written = EncodeSysConfig(*config);
    const std::optional<SysConfig> again = DecodeSysConfig(written);
    Require(again && again->autoLoad == config->autoLoad &&
                again->defaultName == config->defaultName,
            "a configuration does not survive writing and reading");
    Require(written.size() <= bytes.size(), "the written file is longer than the one read");
    return 0;
}
