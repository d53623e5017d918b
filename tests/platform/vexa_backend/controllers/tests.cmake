vexa_backend_test(tst_backend_controllers tst_BackendControllers.cpp)
# The editor's save and its doors' first statuses in one commit
vexa_backend_test(tst_backend_controller_save tst_BackendControllerSave.cpp)
vexa_backend_test(tst_backend_controller_datasheet tst_BackendControllerDatasheet.cpp)
# The threatcode and supercode from the settings to the simulated keypads, through the upload
vexa_backend_test(tst_backend_keypad_codes tst_BackendKeypadCodes.cpp)
