#pragma once

/// The window that shows a page's cells, as a cell sees it: a warning met while the window paints
/// waits for the event loop.
class IVistaCeldas {
public:
    virtual ~IVistaCeldas() = default;
    virtual bool pintando() const = 0;
};
