/*
 * Runs the test program, pinning the X libraries before JUCE first opens the display.
 */
#include "tests/JuceTestMain.h"

int main (int argc, char** argv)
{
    keepXLibrariesLoaded();
    return runTestsWithJuce (argc, argv);
}
