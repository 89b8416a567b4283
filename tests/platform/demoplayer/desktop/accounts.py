"""The accounts of a walk's own account file, which exist nowhere else, and the windows it meets."""

PLAYER_TITLE = "Orbel Player (demo)"
LOGIN_TITLE = "Log in to your Orbel account"
DEREGISTER_TITLE = "Deregister Computer"
JANE = ("jane@example.com", "Jane-desk-4417", 5, 0)
JOHN = ("john@example.com", "John-desk-8023", 5, 0)
FAMILY = ("family@example.com", "Family-desk-5561", 2, 2)
WRONG_PASSWORD = "Wrong-desk-0000"
