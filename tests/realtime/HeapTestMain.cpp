/*
 * Starts the heap-counting test program; the result of runTestsWithJuce becomes its exit code.
 */
#include "tests/JuceTestMain.h"

int main (int argc, char** argv)
{
    return runTestsWithJuce (argc, argv);
}
