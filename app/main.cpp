#include "app/Program.h"

int main(int argc, char *argv[])
{
    return App::run(argc, argv);
}
