#pragma once
// Hands the shell a creator for every calculation page that is built. The program calls it once at
// start; tests that host the real pages call it too.
void RegisterModulePages();
