#pragma once

namespace pradel {
class CCarteraApp;
}

// Wires pradel: the single-document template (document, main frame with the holder tree and the
// operations grid, the results dialog) and the services the windows use. main and the program-level tests call it.
void InstalaPradel(pradel::CCarteraApp& app);
