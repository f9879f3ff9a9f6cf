#pragma once
// Hands the shell a creator for every preference page that is built; called once at start.
void RegisterPreferencePages();
