namespace shunter {}
