namespace testing_placeholder {}
