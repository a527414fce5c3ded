#pragma once

namespace pradel {

struct CDefinicionCampo;

// Receives the field definitions of a record kind that the grid shows, one column each.
class CVSFieldSink {
public:
    virtual ~CVSFieldSink() = default;
    virtual void AddColumnDefinition(const CDefinicionCampo& def) = 0;
};

}  // namespace pradel
