#include <cstdio>

int main() {
    std::puts("Purrlens Prank: the game is being assembled");
    return 0;
}
