#pragma once
// The program's main routine after the portable switch: start-up in its fixed order, the message
// loop, and shutdown in its fixed order.

class TAppStartup {
public:
    // Returns the process exit code once the main window has closed.
    static int Run(int argc, char **argv);
};
