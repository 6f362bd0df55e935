# Sources of this folder are added to the shared code here.
