// menuzindle: the MenuZindle window; everything but main() lives in the libraries.
#include "shell/Program.h"

int main(int argc, char** argv) {
    return mz::runProgram(argc, argv, MZ_VERSION);
}
