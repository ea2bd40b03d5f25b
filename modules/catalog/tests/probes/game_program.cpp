// A game program that does nothing; the tests read the icons it embeds.
int main() { return 0; }
