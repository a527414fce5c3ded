#pragma once

class CKodalApp;

/// Gives the application its window classes: the main frame, the child frame and the
/// templates' view class.
void InstalaVentanasNelvar(CKodalApp& app);
