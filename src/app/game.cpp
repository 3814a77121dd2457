// The composition root of the game (being written).
