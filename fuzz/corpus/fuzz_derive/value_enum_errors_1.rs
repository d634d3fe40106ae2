struct NotAnEnum;
